#pragma once
// The root of a UI tree. A screen-space canvas covers the screen, scaled from its reference
// resolution by the geometric mean of the width and height ratios weighted by
// matchWidthOrHeight; a world-space canvas is a rectangle in the 3D world whose units are world
// units times its object's scale. A canvas below another canvas is part of the outer one's tree.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The screen the layout was made for, in pixels.
    vec2 referenceResolution{1080, 1920};
    // 0 scales with the screen's width, 1 with its height, between them a blend.
    float matchWidthOrHeight = 0.5f;
    // Screen canvases draw from low to high order; among equals, in hierarchy order.
    int sortingOrder = 0;

    // Screen pixels per canvas unit (1 on a world-space canvas).
    float scaleFactor() const;
    // No canvas above this one.
    bool isRootCanvas() const;
    // The outermost canvas this one belongs to (itself when it is a root).
    Canvas* rootCanvas();
    RectTransform& rectTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
