#pragma once
// Something a canvas draws: an image or a text. Its rectangle is the object's RectTransform;
// with raycastTarget it catches the pointer, so presses go to it (or to the control above it)
// instead of what lies beneath.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // The object's RectTransform (added if it has none).
    RectTransform& rectTransform() const;
    // The root canvas it is drawn on, or nullptr.
    Canvas* canvas() const;
    // The colour to draw: `color` tinted by the control (a button's state) that targets it.
    Color displayColor() const;

    void Awake() override;
};

// Component-wise product, the way a tint applies to a colour.
Color Multiply(const Color& a, const Color& b);

}  // namespace engine
