// The widget-kit service: registries of active roots, widgets and tweens (kept by their
// OnEnable / OnDisable), and the UI phase of the frame: tweens advance, anchors apply, and the
// sorted draw list goes to the render system.
#pragma once

#include "engine/app/FramePhase.h"
#include "engine/render/ActiveList.h"
#include "engine/render/UIDrawItem.h"
#include "engine/scene/World.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Engine;
class UIRoot;
class UITweener;
class UIWidget;

class UISystem : public WorldService, public FrameListener {
public:
    // Registers for FramePhase::UI.
    explicit UISystem(Engine& engine);
    ~UISystem() override;

    // The first enabled root, or nullptr.
    UIRoot* FirstRoot() const { return _roots.empty() ? nullptr : _roots.front(); }
    const std::vector<UIWidget*>& Widgets() const { return _widgets.Items(); }
    std::size_t TweenCount() const { return _tweens.Size(); }

    // The topmost shown raycast-target widget under the screen pixel (clipping honoured), or nullptr.
    UIWidget* HitTest(const glm::vec2& screen) const;
    // Shown widgets back to front: panel depth, widget depth, enabling order.
    std::vector<UIWidget*> SortedWidgets() const;
    // The draw list the last UI phase built; none is built while no renderer draws it.
    const std::vector<UIDrawItem>& DrawList() const { return _drawList; }

    // Components call these from OnEnable / OnDisable.
    void Register(UIRoot& root);
    void Unregister(UIRoot& root);
    void Register(UIWidget& widget);
    void Unregister(UIWidget& widget) { _widgets.Remove(widget); }
    void Register(UITweener& tween) { _tweens.Add(tween); }
    void Unregister(UITweener& tween) { _tweens.Remove(tween); }

    void OnFramePhase(FramePhase phase) override;

private:
    void AdvanceTweens();
    void BuildDrawList();

    Engine& _engine;
    std::vector<UIRoot*> _roots;
    ActiveList<UIWidget> _widgets;
    ActiveList<UITweener> _tweens;
    std::vector<UIDrawItem> _drawList;
    std::uint64_t _nextSerial = 0;
};

} // namespace engine
