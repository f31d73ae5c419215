#pragma once
// A value between a minimum and a maximum, shown by a fill (and a handle) whose anchors follow
// the value. Pressing or dragging on the slider sets the value from the pointer's place along the
// slider's own rectangle.

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    // Stretched from the start to the value; the handle sits at the value. Either may be empty.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    // The value, inside [minValue, maxValue] (and whole with wholeNumbers).
    float value() const { return Constrain(value_); }
    // Sets the value (kept inside the range); onValueChanged runs if it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, 0 to 1.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void LateUpdate() override { UpdateVisuals(); }

protected:
    void OnPointerDown(vec2 screen) override { SetFromScreen(screen); }
    void OnDrag(vec2 screen) override { SetFromScreen(screen); }

private:
    float Constrain(float v) const;
    void SetFromScreen(vec2 screen);
    void UpdateVisuals();
    bool horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float value_ = 0.0f;
};

}  // namespace engine
