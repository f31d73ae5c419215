#pragma once
// Building blocks of the scene's UI: objects with a rectangle, images, labels and buttons. A
// rectangle is anchored at one point of its parent (or stretched over all of it) and placed by
// the offset of its centre from that point, in the canvas's units.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Game {

struct UiRect {
    engine::vec2 anchor{0.5f, 0.5f};  // in the parent's rectangle: (0, 0) lower-left, (1, 1) upper-right
    engine::vec2 position{0, 0};      // of the centre, from the anchor
    engine::vec2 size{100, 100};
    bool stretch = false;  // cover the whole parent instead (anchor and size unused)

    static UiRect FullScreen() { return {.stretch = true}; }
};

// Where in its parent a rectangle is pinned.
namespace ui_anchors {
inline constexpr engine::vec2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
}  // namespace ui_anchors

namespace ui_colors {
inline const engine::Color kInk{0.25f, 0.2f, 0.3f, 1};
inline const engine::Color kWhite{1, 1, 1, 1};
inline const engine::Color kCard{1.0f, 0.95f, 0.97f, 0.97f};
inline const engine::Color kDim{0.2f, 0.1f, 0.25f, 0.55f};
// Deep enough that white labels read on them.
inline const engine::Color kButton{0.82f, 0.2f, 0.45f, 1};
inline const engine::Color kAccent{0.1f, 0.45f, 0.75f, 1};
inline const engine::Color kGold{1.0f, 0.85f, 0.35f, 1};
// A field's hint: lighter than typed text, still readable on white.
inline const engine::Color kHint{0.42f, 0.36f, 0.48f, 1};
}  // namespace ui_colors

// White or ink, whichever reads better on `fill`.
engine::Color ReadableOn(engine::Color fill);
// An object with only a rectangle.
engine::GameObject& AddUiObject(engine::GameObject& parent, const std::string& name, const UiRect& rect);
// An object drawing a plain rectangle of `color` (or `sprite`).
engine::Image& AddImage(engine::GameObject& parent, const std::string& name, const UiRect& rect, engine::Color color,
                        const std::string& sprite = "");
// A label, centred in its rectangle; it wraps and shrinks (to half its size at most) to fit it.
engine::Text& AddText(engine::GameObject& parent, const std::string& name, const std::string& text, const UiRect& rect,
                      int fontSize, engine::Color color = ui_colors::kInk);
// A button drawn as a rectangle of `color` with `label` on it (its child 0) in the colour that
// reads on it; no action yet.
engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                          const UiRect& rect, engine::Color color = ui_colors::kButton);

}  // namespace Game
