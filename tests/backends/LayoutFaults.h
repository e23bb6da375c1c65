// What is wrong with the layout of a shown screen or popup in the desktop window, one line per
// fault: a label whose text is wider or taller than its box, two buttons that overlap, a button
// off the screen (a catcher of taps as big as the screen is no button to lay out).
#pragma once

#include "ui/UIBaseScreen.h"

#include "backends/sdl_gl/DesktopPlatform.h"
#include "backends/sdl_gl/GlRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace testing_support {

// The pixel rectangle a label's text takes, centred in its box as the painter draws it (at the
// size the painter fits it to).
inline engine::Rect TextRect(engine::desktop::UiPainter& painter, const engine::UILabel& label) {
    const engine::Rect box = label.ScreenRect();
    const float size = painter.FittedFontSize(label.text, label.WantedPixelFontSize(), label.SmallestPixelFontSize(), box.Size());
    const glm::vec2 text = painter.MeasureText(label.text, size);
    return {box.x + (box.width - text.x) * 0.5f, box.y + (box.height - text.y) * 0.5f, text.x, text.y};
}

inline std::vector<std::string> LayoutFaults(engine::desktop::DesktopPlatform& platform, const lanebound::UIBaseScreen& shown,
                                             glm::vec2 screen) {
    std::vector<std::string> faults;
    engine::desktop::UiPainter& painter = platform.Renderer()->Ui();
    const std::string where = shown.gameObject().Name() + ": ";
    for (const engine::UILabel* label : shown.gameObject().GetComponentsInChildren<engine::UILabel>()) {
        if (!label->IsShown() || label->text.empty() || label->FinalAlpha() <= 0.0f) continue;
        const engine::Rect text = TextRect(painter, *label);
        const engine::Rect box = label->ScreenRect();
        // A pixel of slack for rounding.
        if (text.width > box.width + 1.0f || text.height > box.height + 1.0f) {
            faults.push_back(where + "the label \"" + label->text + "\" (" + label->gameObject().Name() + ") needs " +
                             std::to_string(static_cast<int>(text.width)) + " x " + std::to_string(static_cast<int>(text.height)) +
                             " px, its box is " + std::to_string(static_cast<int>(box.width)) + " x " +
                             std::to_string(static_cast<int>(box.height)));
        }
    }
    std::vector<const engine::UIButton*> buttons;
    for (const engine::UIButton* button : shown.gameObject().GetComponentsInChildren<engine::UIButton>()) {
        const engine::UIWidget* widget = button->Widget();
        if (widget && widget->IsShown() && widget->FinalAlpha() > 0.0f) buttons.push_back(button);
    }
    std::erase_if(buttons, [&](const engine::UIButton* b) {
        const engine::Rect r = b->Widget()->ScreenRect();
        return r.width >= screen.x && r.height >= screen.y;
    });
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect a = buttons[i]->Widget()->ScreenRect();
        const std::string name = buttons[i]->gameObject().Name();
        if (a.x < -0.5f || a.y < -0.5f || a.x + a.width > screen.x + 0.5f || a.y + a.height > screen.y + 0.5f) {
            faults.push_back(where + "the button " + name + " reaches off the screen");
        }
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const engine::Rect both = a.Intersect(buttons[j]->Widget()->ScreenRect());
            if (both.width > 0.5f && both.height > 0.5f) {
                faults.push_back(where + "the buttons " + name + " and " + buttons[j]->gameObject().Name() + " overlap");
            }
        }
    }
    return faults;
}

} // namespace testing_support
