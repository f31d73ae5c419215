#pragma once
// Base of the controls the pointer works (Button, Slider, InputField): the interactable flag and
// the colour the control's graphic takes in each state. The UiSystem sends it the pointer.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;

// Tints of a control's graphic, one per state.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
};

class Selectable : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    ColorBlock colors;
    // The graphic that shows the state; empty: the Graphic on this object.
    Ref<Graphic> targetGraphic;

    // Interactable, enabled and on an active object: it takes the pointer.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Disabled when not interactable; pressed while the pointer that went down on it is over it;
    // highlighted while the pointer is over it.
    State state() const;
    // The tint of the current state.
    Color tint() const;
    Graphic* target() const;

protected:
    friend class UiSystem;
    // Pointer events, sent only while the control is interactable.
    virtual void OnPointerDown(vec2) {}
    virtual void OnDrag(vec2) {}
    // The pointer went up over the control it went down on.
    virtual void OnClick() {}
    // Another press went elsewhere, or another control took the focus.
    virtual void OnDeselect() {}
};

}  // namespace engine
