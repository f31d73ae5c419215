/*
 * Ties a drawable to its rectangle, its canvas and the control that tints it, looking each up on
 * demand and storing none of them.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return rectTransform().canvas(); }

void Graphic::Awake() { rectTransform(); }

// The nearest active Selectable that targets this graphic wins, and tints from controls further up
// do not stack on it.
Color Graphic::displayColor() const {
    // The controls that may target this graphic are on its object or above it.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->target() == this && s->isActiveAndEnabled())
                return Multiply(color, s->tint());
    return color;
}

}  // namespace engine
