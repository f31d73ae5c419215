/*
 * Edits a line of UTF-8 text from the frame's typed characters while the field has focus. Each new
 * text goes through Change, which stores it, refreshes the visuals and then raises onValueChanged.
 * Focus goes together with the UiSystem's selection: activating selects the field, and being
 * deselected or disabled ends the edit through DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include <string_view>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts characters.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CountCharacters(const std::string& s) {
    std::size_t n = 0;
    for (char c : s) n += !IsContinuationByte(c);
    return n;
}

void PopCharacter(std::string& s) {
    while (!s.empty() && IsContinuationByte(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// The first `limit` characters of `s`, or all of it when `limit` is 0.
std::string Truncated(const std::string& s, int limit) {
    if (limit <= 0) return s;
    std::size_t n = 0;
    // With a limit of 2, the third lead byte finds n at 2 and the cut falls just before it, so a
    // character is not split.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!IsContinuationByte(s[i]) && n++ == std::size_t(limit)) return s.substr(0, i);
    return s;
}

}  // namespace

void InputField::SetText(const std::string& text) { Change(Truncated(text, characterLimit)); }

void InputField::Change(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    world().GetSystem<UiSystem>().Select(this);
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection is dropped, so an OnDeselect coming from Select returns early
    // and onEndEdit runs once.
    focused_ = false;
    if (auto* ui = world().FindSystem<UiSystem>(); ui && ui->selected() == this) ui->Select(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::Update() {
    if (!focused_) return;
    // Keys edit a copy, so a frame with several characters raises onValueChanged at most once.
    std::string edited = text_;
    bool ended = false;
    const std::string& typed = world().GetSystem<InputSystem>().inputString();
    for (std::size_t i = 0; i < typed.size() && !ended;) {
        // One character at a time: its lead byte and the continuation bytes that follow it.
        std::size_t length = 1;
        while (i + length < typed.size() && IsContinuationByte(typed[i + length])) ++length;
        std::string_view character(typed.data() + i, length);
        i += length;
        auto lead = static_cast<unsigned char>(character[0]);
        if (lead == '\b') {
            PopCharacter(edited);
        } else if (lead == '\n' || lead == '\r') {
            // Whatever was typed after Return in the same frame is dropped.
            ended = true;
        } else if (lead >= 0x20 && lead != 0x7F &&
                   (characterLimit <= 0 || CountCharacters(edited) < std::size_t(characterLimit))) {
            edited += character;
        }
    }
    // Cut again because the limit may have been lowered since the text was set. The change is
    // reported before the edit ends.
    Change(Truncated(edited, characterLimit));
    if (ended) DeactivateInputField();
}

void InputField::Show() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get(); p && p->enabled() != text_.empty()) p->SetEnabled(text_.empty());
}

}  // namespace engine
