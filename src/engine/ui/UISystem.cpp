// The UI phase: tweens, anchors and the draw list.
#include "engine/ui/UISystem.h"

#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <tuple>

namespace engine {

UISystem::UISystem(Engine& engine) : _engine(engine) { _engine.AddFrameListener(FramePhase::UI, this); }

UISystem::~UISystem() { _engine.RemoveFrameListener(this); }

void UISystem::Register(UIRoot& root) {
    if (std::find(_roots.begin(), _roots.end(), &root) == _roots.end()) _roots.push_back(&root);
}

void UISystem::Unregister(UIRoot& root) { std::erase(_roots, &root); }

void UISystem::Register(UIWidget& widget) {
    // A widget enabled again moves to the top of its depth: it is the newest thing shown there.
    widget._serial = ++_nextSerial;
    _widgets.Add(widget);
}

std::vector<UIWidget*> UISystem::SortedWidgets() const {
    std::vector<UIWidget*> shown;
    for (UIWidget* w : _widgets.Items()) {
        if (w->IsShown()) shown.push_back(w);
    }
    auto key = [](const UIWidget* w) {
        const UIPanel* panel = w->Panel();
        return std::make_tuple(panel ? panel->depth : 0, w->depth, w->SortSerial());
    };
    std::sort(shown.begin(), shown.end(), [&](const UIWidget* a, const UIWidget* b) { return key(a) < key(b); });
    return shown;
}

UIWidget* UISystem::HitTest(const glm::vec2& screen) const {
    const std::vector<UIWidget*> sorted = SortedWidgets();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if ((*it)->raycastTarget && (*it)->ContainsScreenPoint(screen)) return *it;
    }
    return nullptr;
}

void UISystem::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::UI) return;
    AdvanceTweens();
    // Copy: applying an anchor moves transforms but never changes the registry; the copy keeps
    // it safe should a widget's move make game code switch widgets off.
    const std::vector<UIWidget*> widgets = _widgets.Items();
    for (UIWidget* w : widgets) {
        if (w->IsActiveAndEnabled()) w->ApplyAnchor();
    }
    BuildDrawList();
}

void UISystem::AdvanceTweens() {
    // Copy: a finishing tween disables itself, and OnFinished listeners may start others.
    const std::vector<UITweener*> tweens = _tweens.Items();
    for (UITweener* t : tweens) {
        if (!_tweens.Contains(*t)) continue;
        t->Advance(t->ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

void UISystem::BuildDrawList() {
    _drawList.clear();
    // Headless, nothing draws the list: it is not built at all.
    RenderSystem* render = _engine.world().FindService<RenderSystem>();
    if (!render || !render->Backend()) return;
    for (const UIWidget* w : SortedWidgets()) {
        const float alpha = w->FinalAlpha();
        if (alpha <= 0.0f) continue;
        UIDrawItem item;
        const Rect screen = w->ScreenRect();
        item.position = screen.Min();
        item.size = screen.Size();
        item.color = w->color.WithAlpha(alpha);
        if (const auto clip = w->ClipRect()) {
            const UIRoot* root = w->Root();
            const Rect c = root ? Rect::FromMinMax(root->CanvasToScreen(clip->Min()), root->CanvasToScreen(clip->Max())) : *clip;
            item.clipped = true;
            item.clipPosition = c.Min();
            item.clipSize = c.Size();
        }
        if (w->FillDrawItem(item)) _drawList.push_back(std::move(item));
    }
    render->SetUIDrawList(_drawList);
}

} // namespace engine
