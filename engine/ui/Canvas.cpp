/*
 * Works out a canvas's scale against its reference resolution, finds the outermost canvas above it
 * and keeps UiSystem told of which canvases are enabled. Enabling and disabling also notify the
 * RectTransform that its object's components changed.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    const ScreenState& s = world().screen();
    if (s.width <= 0 || s.height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1.
    float logWidth = std::log2(float(s.width) / referenceResolution.x);
    float logHeight = std::log2(float(s.height) / referenceResolution.y);
    float m = math::Clamp01(matchWidthOrHeight);
    // A 2160x960 screen with a 1080x1920 reference gives logs 1 and -1; at 0.5 they blend to 0, a
    // scale of 1.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform().parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Goes on to the top instead of stopping at the first canvas, so the last one found is the
    // outermost.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() {
    rectTransform().ComponentsChanged();
    world().GetSystem<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    rectTransform().ComponentsChanged();
    if (auto* ui = world().FindSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
