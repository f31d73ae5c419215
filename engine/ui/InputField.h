#pragma once
// A one-line text entry. A click focuses it; while focused, typed text is appended (up to the
// character limit), Backspace removes the last character, and Return, a press elsewhere or
// deactivation ends the edit. The text is shown by textComponent, the placeholder while it is empty.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable {
public:
    // The most characters (not bytes) the text may hold; 0: no limit.
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // After every change of the text, with the new text.
    UiEvent<const std::string&> onValueChanged;
    // When an edit ends, with the text.
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit); onValueChanged runs if it changed.
    void SetText(const std::string& text);
    bool isFocused() const { return focused_; }
    // Gives the field the keyboard (taking it from any other control).
    void ActivateInputField();
    // Ends the edit if there is one: onEndEdit runs.
    void DeactivateInputField();

    void Update() override;
    void LateUpdate() override { Show(); }
    void OnDisable() override { DeactivateInputField(); }

protected:
    void OnClick() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }

private:
    void Show();
    void Change(std::string text);

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
