/*
 * Assembles UI objects in layers: a bare object with a rectangle, then an image or text component
 * on it, then a button made of both. AddImage and AddText start from AddUiObject; AddButton puts a
 * label on an image and the Button component on the image's own object. Each helper attaches its
 * object to the given parent and returns a reference, so the caller can adjust it further.
 */
#include "content/UiBuilder.h"

#include <algorithm>

#include "content/ObjectBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game {

// Weighs both label colours against the fill; a tie goes to white.
engine::Color ReadableOn(engine::Color fill) {
    return engine::ContrastRatio(ui_colors::kWhite, fill) >= engine::ContrastRatio(ui_colors::kInk, fill)
               ? ui_colors::kWhite
               : ui_colors::kInk;
}

engine::GameObject& AddUiObject(engine::GameObject& parent, const std::string& name, const UiRect& rect) {
    engine::GameObject& obj = AddChild(parent, name);
    auto& layout = engine::RectTransform::Of(obj);
    // Anchors on opposite corners with no extra size make the rectangle follow its parent, and the
    // position is ignored too. Otherwise both anchors meet in one point, so the size alone sets
    // the extent.
    if (rect.stretch) {
        layout.SetAnchors({0, 0}, {1, 1});
        layout.SetSizeDelta({0, 0});
        layout.SetAnchoredPosition({0, 0});
    } else {
        layout.SetAnchors(rect.anchor, rect.anchor);
        layout.SetSizeDelta(rect.size);
        layout.SetAnchoredPosition(rect.position);
    }
    return obj;
}

engine::Image& AddImage(engine::GameObject& parent, const std::string& name, const UiRect& rect, engine::Color color,
                        const std::string& sprite) {
    auto& image = AddUiObject(parent, name, rect).AddComponent<engine::Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

engine::Text& AddText(engine::GameObject& parent, const std::string& name, const std::string& text, const UiRect& rect,
                      int fontSize, engine::Color color) {
    auto& label = AddUiObject(parent, name, rect).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.bold = true;
    // Texts change with the game (counters, countdowns, names): a long one wraps inside its
    // rectangle, and shrinks until it fits rather than run past the edges.
    label.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    label.resizeTextForBestFit = true;
    label.resizeTextMaxSize = fontSize;
    // At least 1, since half of a font size of 1 is 0 in integer division.
    label.resizeTextMinSize = std::max(1, fontSize / 2);
    // A label never takes a press away from the button under it.
    label.raycastTarget = false;
    return label;
}

engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                          const UiRect& rect, engine::Color color) {
    engine::Image& face = AddImage(parent, name, rect, color, "ui_rounded");
    engine::GameObject& obj = face.gameObject();
    // The font is 40% of the rectangle's given height, cut to a whole number: 100 gives 40, which
    // best fit may shrink to 20.
    AddText(obj, "Label", label, UiRect::FullScreen(), int(rect.size.y * 0.4f), ReadableOn(color));
    return obj.AddComponent<engine::Button>();
}

}  // namespace Game
