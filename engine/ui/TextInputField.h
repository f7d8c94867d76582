// A one-line text field: a tap or click focuses it and puts the caret there, a drag selects, and
// while focused it takes the platform's typed text and the editing keys (arrows, Home, End,
// Backspace, Delete, with Shift to select; Ctrl+A, C, X, V). A press anywhere else lets it go.
// The scene builder makes its parts (text, placeholder, caret, selection) and wires the clipboard.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/TextEditBuffer.h"
#include "engine/ui/UiEvent.h"

class Image;
class RectTransform;
class Text;

class TextInputField : public Component,
                       public IPointerDownHandler,
                       public IBeginDragHandler,
                       public IDragHandler {
public:
    // Parts, children of the field's object (which clips them).
    Text* textComponent = nullptr; // shows the text; its alignment is taken as middle-left
    Text* placeholder = nullptr;   // shown while the text is empty
    Image* caret = nullptr;        // a thin bar
    Image* selection = nullptr;    // behind the text
    float padding = 16;            // canvas units between the field's edges and the text
    float caretBlinkSeconds = 0.53f;

    // The system clipboard; unset: copy and paste do nothing.
    std::function<std::string()> getClipboardText;
    std::function<void(const std::string&)> setClipboardText;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onSubmit; // Return while focused

    const std::string& GetText() const { return buffer.GetText(); }
    void SetText(const std::string& value);
    TextEditBuffer& GetBuffer() { return buffer; }
    bool IsFocused() const { return focused; }
    void SetFocused(bool value);
    void SetCharacterLimit(size_t limit) { buffer.characterLimit = limit; }

    void Start() override;
    void Update() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    // Applies this frame's keys and typed text (Update does it while focused).
    void HandleKeys();
    // The byte offset of the character boundary nearest to x canvas units from the text's start.
    size_t PositionAt(float x) const;
    // Canvas units from the text's start to the byte offset.
    float OffsetOf(size_t position) const;

private:
    void Changed();
    void Refresh();
    bool PressedElsewhere() const;
    size_t PositionAtScreen(Vector2 screenPoint) const;

    TextEditBuffer buffer;
    bool focused = false;
    float scroll = 0;       // canvas units the text is moved left so the caret stays in view
    float caretShownAt = 0; // Time::time of the last edit or move: the caret shows at once
};
