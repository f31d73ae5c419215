/*
 * Keeps a number within its limits and sets the anchors of the fill and handle to show it. Pointer
 * input runs from SetFromScreen through SetNormalizedValue to SetValue, which stores, updates the
 * visuals and notifies. The value is constrained again on each read, so a change to the public
 * limits takes effect without a new set.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Constrain(float v) const {
    // The limits may be given in either order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = v >= lo ? std::min(v, hi) : lo;  // a value that is not a number goes to the minimum
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float before = value();
    SetValueWithoutNotify(v);
    // Both sides are constrained values, so pushing past a limit already reached notifies nobody.
    if (value() != before) onValueChanged.Invoke(value());
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Constrain(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0.0f;
    return math::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) {
    SetValue(math::LerpUnclamped(minValue, maxValue, math::Clamp01(t)));
}

void Slider::SetFromScreen(vec2 screen) {
    const RectTransform& area = RectTransform::Of(gameObject());
    auto local = area.ScreenToLocal(screen);
    if (!local) return;
    Rect r = area.rect();
    float t = horizontal() ? math::InverseLerp(r.xMin(), r.xMax(), local->x)
                           : math::InverseLerp(r.yMin(), r.yMax(), local->y);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        vec2 lo(0, 0), hi(1, 1);
        // At 0.25 a reversed fill spans 0.75 to 1.
        if (reversed())
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        // LateUpdate repeats this call, so unchanged anchors are left alone.
        if (fill->anchorMin() != lo || fill->anchorMax() != hi) fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        vec2 lo(0, 0), hi(1, 1);
        lo[axis] = hi[axis] = reversed() ? 1.0f - t : t;
        if (handle->anchorMin() != lo || handle->anchorMax() != hi) handle->SetAnchors(lo, hi);
    }
}

}  // namespace engine
