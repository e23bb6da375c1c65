// Field names screen templates use for the widget kit.
#include "engine/ui/UiTypes.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/DataFields.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITextField.h"

namespace engine {

namespace {
using data_fields::ReadColor;
using data_fields::ReadEnum;
using Json = nlohmann::json;

// Adds the five settings the tweens share and returns the same builder, so the caller can go on
// chaining its own from and to. T is the concrete tween type, and each reader reaches the
// inherited members through a plain T&.
template <typename T>
TypeBuilder<T>& TweenFields(TypeBuilder<T>& b) {
    // The shared fields live on the base class, which the member-pointer form cannot name for T.
    using data_detail::ReadValue;
    // Each reader writes straight into the component and returns the helper's own result, so a
    // failed read is passed on to the builder and not swallowed here.
    return b.Custom("duration", [](T& t, const Json& j, std::string& e) { return ReadValue(j, t.duration, e); })
        .Custom("delay", [](T& t, const Json& j, std::string& e) { return ReadValue(j, t.delay, e); })
        .Custom("ignoreTimeScale", [](T& t, const Json& j, std::string& e) { return ReadValue(j, t.ignoreTimeScale, e); })
        .Custom("method", [](T& t, const Json& j, std::string& e) {
            using M = UITweener::Method;
            // The strings are the spellings templates use and are independent of the C++ names: an
            // enumerator can be renamed freely, while changing a string breaks the templates that
            // contain it.
            return ReadEnum(j, t.method,
                            {{"Linear", M::Linear}, {"EaseIn", M::EaseIn}, {"EaseOut", M::EaseOut},
                             {"EaseInOut", M::EaseInOut}, {"BounceIn", M::BounceIn}, {"BounceOut", M::BounceOut}},
                            e);
        })
        .Custom("style", [](T& t, const Json& j, std::string& e) {
            using S = UITweener::Style;
            return ReadEnum(j, t.style, {{"Once", S::Once}, {"Loop", S::Loop}, {"PingPong", S::PingPong}}, e);
        });
}

// Shared by UIGrid and UITable. The template asks of T nothing but the members hideInactive and
// sorted, so another layout that has both can use it unchanged.
template <typename T>
TypeBuilder<T>& LayoutFields(TypeBuilder<T>& b) {
    using data_detail::ReadValue;
    return b.Custom("hideInactive", [](T& l, const Json& j, std::string& e) { return ReadValue(j, l.hideInactive, e); })
        .Custom("sorted", [](T& l, const Json& j, std::string& e) { return ReadValue(j, l.sorted, e); });
}

// The table has a row for each of the ten values of UIWidget::Anchor. A value added to the enum
// also needs a row here before a template can name it.
bool ReadAnchor(const Json& j, UIWidget::Anchor& out, std::string& e) {
    using A = UIWidget::Anchor;
    return ReadEnum(j, out,
                    {{"None", A::None}, {"TopLeft", A::TopLeft}, {"Top", A::Top}, {"TopRight", A::TopRight},
                     {"Left", A::Left}, {"Center", A::Center}, {"Right", A::Right}, {"BottomLeft", A::BottomLeft},
                     {"Bottom", A::Bottom}, {"BottomRight", A::BottomRight}},
                    e);
}
} // namespace

// Each block ties a type name and its field names to C++ members, so these strings are part of the
// template format. Field takes a member pointer. Custom takes a reader, used here for enums,
// colours, fields shared through a helper and a value that has to go through a setter.
void RegisterUiTypes(ComponentRegistry& registry) {
    TypeBuilder<UIRoot>(registry, "UIRoot")
        .Field("manualWidth", &UIRoot::manualWidth)
        .Field("manualHeight", &UIRoot::manualHeight)
        .Field("scale", &UIRoot::scale)
        .Field("textScale", &UIRoot::textScale)
        .Custom("scaling", [](UIRoot& r, const Json& j, std::string& e) {
            using S = UIRoot::Scaling;
            return ReadEnum(j, r.scaling, {{"Fit", S::Fit}, {"FixedHeight", S::FixedHeight}, {"FixedWidth", S::FixedWidth}}, e);
        });

    // UILabel and UISprite name this entry as their base, so a field added here concerns them as
    // well as plain widgets.
    TypeBuilder<UIWidget>(registry, "UIWidget")
        .Field("width", &UIWidget::width)
        .Field("height", &UIWidget::height)
        .Field("pivot", &UIWidget::pivot)
        .Field("depth", &UIWidget::depth)
        .Field("alpha", &UIWidget::alpha)
        .Field("visible", &UIWidget::visible)
        .Field("raycastTarget", &UIWidget::raycastTarget)
        .Field("anchorOffset", &UIWidget::anchorOffset)
        .Custom("anchor", [](UIWidget& w, const Json& j, std::string& e) { return ReadAnchor(j, w.anchor, e); })
        .Custom("color", [](UIWidget& w, const Json& j, std::string& e) { return ReadColor(j, w.color, e); });

    // The label is a reference to another component, with its type given by name; UILabel itself
    // is registered only in the next block.
    TypeBuilder<UITextField>(registry, "UITextField")
        .Ref("label", &UITextField::label, "UILabel")
        .Field("maxLength", &UITextField::maxLength)
        .Field("placeholder", &UITextField::placeholder);
    // Only the label's own fields are listed. The rectangle, depth, colour and anchor fields
    // belong to the UIWidget entry named as the base and are not repeated.
    TypeBuilder<UILabel>(registry, "UILabel")
        .Base("UIWidget")
        .Field("text", &UILabel::text)
        .Field("fontSize", &UILabel::fontSize)
        .Field("font", &UILabel::font)
        .Field("shrinkToFit", &UILabel::shrinkToFit)
        .Custom("alignment", [](UILabel& l, const Json& j, std::string& e) {
            using A = UILabel::Alignment;
            return ReadEnum(j, l.alignment, {{"Left", A::Left}, {"Center", A::Center}, {"Right", A::Right}}, e);
        });

    TypeBuilder<UISprite>(registry, "UISprite")
        .Base("UIWidget")
        .Field("spriteName", &UISprite::spriteName)
        .Field("invertFill", &UISprite::invertFill)
        .Custom("type", [](UISprite& s, const Json& j, std::string& e) {
            using T = UISprite::Type;
            return ReadEnum(j, s.type, {{"Simple", T::Simple}, {"Sliced", T::Sliced}, {"Filled", T::Filled}}, e);
        })
        .Custom("fillDirection", [](UISprite& s, const Json& j, std::string& e) {
            using F = UISprite::FillDirection;
            return ReadEnum(j, s.fillDirection,
                            {{"Horizontal", F::Horizontal}, {"Vertical", F::Vertical}, {"Radial360", F::Radial360}}, e);
        })
        .Custom("fillAmount", [](UISprite& s, const Json& j, std::string& e) {
            // Read into a local first, because the amount is applied through SetFillAmount and not
            // by writing a member.
            float amount = 1.0f;
            // A failed read leaves before the setter runs, so the sprite keeps the fill it had and
            // the 1.0 above never reaches it.
            if (!data_detail::ReadValue(j, amount, e)) return false;
            s.SetFillAmount(amount);
            return true;
        });

    // Registered without a base, so the panel lists depth and alpha itself and does not take them
    // from the UIWidget entry.
    TypeBuilder<UIPanel>(registry, "UIPanel")
        .Field("depth", &UIPanel::depth)
        .Field("alpha", &UIPanel::alpha)
        .Field("clipCenter", &UIPanel::clipCenter)
        .Field("clipSize", &UIPanel::clipSize)
        .Field("textScale", &UIPanel::textScale)
        .Custom("clipping", [](UIPanel& p, const Json& j, std::string& e) {
            return ReadEnum(j, p.clipping, {{"None", UIPanel::Clipping::None}, {"Clip", UIPanel::Clipping::Clip}}, e);
        });

    TypeBuilder<UIButton>(registry, "UIButton").Field("interactable", &UIButton::interactable).Field("silent", &UIButton::silent);

    // Unlike the text field's label, content is given without a component type name.
    TypeBuilder<UIScrollView>(registry, "UIScrollView")
        .Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel)
        .Ref("content", &UIScrollView::content)
        .Custom("movement", [](UIScrollView& s, const Json& j, std::string& e) {
            using M = UIScrollView::Movement;
            return ReadEnum(j, s.movement,
                            {{"Horizontal", M::Horizontal}, {"Vertical", M::Vertical}, {"Unrestricted", M::Unrestricted}}, e);
        });

    // The builder is a named variable because LayoutFields takes a non-const reference, which a
    // temporary cannot bind to. The tween builders below are named for the same reason.
    TypeBuilder<UIGrid> grid(registry, "UIGrid");
    // LayoutFields returns this same builder, so the grid's own fields follow in one chain.
    LayoutFields(grid)
        .Field("cellWidth", &UIGrid::cellWidth)
        .Field("cellHeight", &UIGrid::cellHeight)
        .Field("maxPerLine", &UIGrid::maxPerLine)
        .Custom("arrangement", [](UIGrid& g, const Json& j, std::string& e) {
            using A = UIGrid::Arrangement;
            return ReadEnum(j, g.arrangement, {{"Horizontal", A::Horizontal}, {"Vertical", A::Vertical}}, e);
        });

    TypeBuilder<UITable> table(registry, "UITable");
    LayoutFields(table).Field("columns", &UITable::columns).Field("padding", &UITable::padding);

    // The four tweens follow one pattern: shared settings first, then the two end values in the
    // type each tween moves between. Only the position tween adds a further switch, worldSpace.
    TypeBuilder<TweenPosition> position(registry, "TweenPosition");
    TweenFields(position).Field("from", &TweenPosition::from).Field("to", &TweenPosition::to).Field("worldSpace", &TweenPosition::worldSpace);
    TypeBuilder<TweenScale> scale(registry, "TweenScale");
    TweenFields(scale).Field("from", &TweenScale::from).Field("to", &TweenScale::to);
    TypeBuilder<TweenAlpha> alpha(registry, "TweenAlpha");
    TweenFields(alpha).Field("from", &TweenAlpha::from).Field("to", &TweenAlpha::to);
    TypeBuilder<TweenColor> color(registry, "TweenColor");
    // The colour ends go through ReadColor, as the widget's colour does, where the other tweens
    // use plain member pointers.
    TweenFields(color)
        .Custom("from", [](TweenColor& t, const Json& j, std::string& e) { return ReadColor(j, t.from, e); })
        .Custom("to", [](TweenColor& t, const Json& j, std::string& e) { return ReadColor(j, t.to, e); });
}

} // namespace engine
