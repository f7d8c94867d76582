/*
 * Turns presses, drags and key events into edits of a TextEditBuffer, then lays out the visible
 * parts to match it. The buffer holds the text, caret and anchor; Refresh rewrites the text, caret
 * bar and selection image from it, and runs last in SetText, SetFocused and Update. Horizontal
 * placement rests on one mapping: OffsetOf measures a text prefix, PositionAt searches for the
 * reverse, and scroll shifts drawing and hit testing alike. Update handles focus loss first, then
 * keys, then Refresh, which also drives the blink.
 */
#include "engine/ui/TextInputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void TextInputField::SetText(const std::string& value) {
    const std::string before = buffer.GetText();
    buffer.SetText(value);
    // Compares the stored text, not value, because the buffer cleans its input: a value that
    // cleans to the current text raises no event.
    if (buffer.GetText() != before)
        onValueChanged.Invoke(buffer.GetText());
    Refresh();
}

void TextInputField::SetFocused(bool value) {
    if (focused == value)
        return;
    focused = value;
    caretShownAt = Time::time;
    // Moving the caret to its own place without extending brings the anchor along, so the
    // selection is dropped but the caret stays.
    if (!focused)
        buffer.MoveTo(buffer.GetCaret(), false);
    Refresh();
}

void TextInputField::Start() {
    Refresh();
}

// Measures the whole prefix rather than summing characters. The position must lie on a character
// boundary within the text, or substr would cut a character or throw.
float TextInputField::OffsetOf(size_t position) const {
    if (!textComponent || position == 0)
        return 0;
    return FontCache::MeasureWidth(textComponent->FontPath(), textComponent->fontSize,
                                   buffer.GetText().substr(0, position));
}

size_t TextInputField::PositionAt(float x) const {
    const std::string& text = buffer.GetText();
    size_t best = 0;
    float bestDistance = std::fabs(x);
    // Tries each character boundary and keeps the nearest. With boundaries at 0, 10 and 22 units,
    // x = 15 gives distances 15, 5 and 7, so the second wins; a tie keeps the earlier one.
    for (size_t i = 1; i <= text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the caret may not stop before
        // them. The end of the text is a boundary too and has no byte to test.
        if (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        float distance = std::fabs(OffsetOf(i) - x);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

size_t TextInputField::PositionAtScreen(Vector2 screenPoint) const {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    Vector2 local;
    if (!rect || !rect->ScreenPointToLocal(screenPoint, local))
        return buffer.GetCaret();
    // Undoes the text placement in Refresh: with the left edge at -100, padding 16 and scroll 30,
    // a local x of -50 is 50 - 16 + 30 = 64 units into the text.
    return PositionAt(local.x - rect->rect().x - padding + scroll);
}

void TextInputField::OnPointerDown(PointerEventData& eventData) {
    SetFocused(true);
    if (eventData.clickCount >= 2) {
        buffer.SelectAll();
    } else {
        const bool extend = false;
        // Also puts the anchor at the press, which is the fixed end that OnDrag then selects from.
        buffer.MoveTo(PositionAtScreen(eventData.position), extend);
    }
    caretShownAt = Time::time;
    Refresh();
}

void TextInputField::OnBeginDrag(PointerEventData& eventData) {
    OnDrag(eventData);
}

void TextInputField::OnDrag(PointerEventData& eventData) {
    if (!focused)
        return;
    buffer.MoveTo(PositionAtScreen(eventData.position), true);
    caretShownAt = Time::time;
    Refresh();
}

bool TextInputField::PressedElsewhere() const {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect)
        return false;
    if (Input::GetMouseButtonDown(0) && !rect->ContainsScreenPoint(Input::mousePosition()))
        return true;
    for (const Touch& touch : Input::GetTouches()) {
        if (touch.phase == TouchPhase::Began && !rect->ContainsScreenPoint(touch.position))
            return true;
    }
    return false;
}

void TextInputField::Update() {
    // Focus goes before the keys are read, so typing in the same frame as a press outside does not
    // reach this field.
    if (focused && PressedElsewhere())
        SetFocused(false);
    if (focused)
        HandleKeys();
    Refresh();
}

void TextInputField::HandleKeys() {
    bool changed = false;
    bool moved = false;
    for (const KeyEvent& key : Input::GetKeyEvents()) {
        // An event that carries text is taken as typing and its key code is ignored.
        if (!key.text.empty()) {
            changed |= buffer.Insert(key.text);
            continue;
        }
        moved = true;
        switch (key.code) {
        case KeyCode::Left:
            buffer.MoveLeft(key.shift);
            break;
        case KeyCode::Right:
            buffer.MoveRight(key.shift);
            break;
        case KeyCode::Home:
            buffer.MoveHome(key.shift);
            break;
        case KeyCode::End:
            buffer.MoveEnd(key.shift);
            break;
        case KeyCode::Backspace:
            changed |= buffer.Backspace();
            break;
        case KeyCode::Delete:
            changed |= buffer.Delete();
            break;
        case KeyCode::A:
            if (key.control)
                buffer.SelectAll();
            break;
        case KeyCode::C:
        case KeyCode::X:
            // Cut sits under the same checks as copy, so without a clipboard to write to, Ctrl+X
            // leaves the text alone.
            if (key.control && buffer.HasSelection() && setClipboardText) {
                setClipboardText(buffer.GetSelectedText());
                if (key.code == KeyCode::X)
                    changed |= buffer.DeleteSelection();
            }
            break;
        case KeyCode::V:
            if (key.control && getClipboardText)
                changed |= buffer.Insert(getClipboardText());
            break;
        case KeyCode::Return:
            onSubmit.Invoke(buffer.GetText());
            break;
        default:
            moved = false;
            break;
        }
    }
    if (changed || moved)
        caretShownAt = Time::time;
    // One notification covers the whole frame's keys, however many edits they made. Return submits
    // inside the loop, so its listeners run before this one.
    if (changed)
        Changed();
}

void TextInputField::Changed() {
    onValueChanged.Invoke(buffer.GetText());
}

void TextInputField::Refresh() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect || !textComponent)
        return;
    const Rect area = rect->rect();
    const float inner = std::max(area.width - 2 * padding, 1.0f);
    const float caretX = OffsetOf(buffer.GetCaret());
    // Scroll just enough to keep the caret inside, and never past the text's own end.
    if (caretX - scroll > inner)
        scroll = caretX - inner;
    // Tested after the right edge. With inner 100 and scroll 0, a caret at 130 scrolls to 30; Home
    // then gives 0 - 30 < 0 and scrolls back to 0.
    if (caretX - scroll < 0)
        scroll = caretX;
    const float textWidth = OffsetOf(buffer.GetText().size());
    // Pulls the text back after deletions: 120 units of text in 100 allow a scroll of at most 20.
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
    scroll = std::clamp(scroll, 0.0f, std::max(0.0f, textWidth - inner));

    // Anchor and pivot both sit at the middle left, so x is the distance from the field's left
    // edge to the part's, and the height is centered.
    auto place = [&](Graphic* graphic, float x, float width, float height) {
        auto* part = graphic->gameObject()->GetComponent<RectTransform>();
        part->anchorMin = part->anchorMax = {0, 0.5f};
        part->pivot = {0, 0.5f};
        part->anchoredPosition = {x, 0};
        part->sizeDelta = {width, height};
    };
    if (textComponent->text != buffer.GetText())
        textComponent->text = buffer.GetText();
    // Set on every refresh because the caret and selection offsets assume one unwrapped line
    // starting at the left edge.
    textComponent->alignment = TextAnchor::MiddleLeft;
    textComponent->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    place(textComponent, padding - scroll, std::max(textWidth + 4, inner), area.height);
    if (placeholder) {
        placeholder->gameObject()->SetActive(buffer.GetText().empty());
        place(placeholder, padding, inner, area.height);
    }
    const float lineHeight = static_cast<float>(textComponent->fontSize) * 1.25f;
    if (selection) {
        const bool show = focused && buffer.HasSelection();
        selection->gameObject()->SetActive(show);
        if (show) {
            const float from = OffsetOf(buffer.SelectionStart());
            const float to = OffsetOf(buffer.SelectionEnd());
            place(selection, padding - scroll + from, to - from, lineHeight);
        }
    }
    if (caret) {
        // Visible for the first half of each cycle: at 0.53 seconds the period is 1.06, so 0.7
        // after the last edit it is hidden and 1.3 after it (phase 0.24) it shows.
        const float phase = std::fmod(std::max(0.0f, Time::time - caretShownAt), 2 * caretBlinkSeconds);
        const bool show = focused && !buffer.HasSelection() && phase < caretBlinkSeconds;
        caret->gameObject()->SetActive(show);
        if (show)
            place(caret, padding - scroll + caretX - 1, 3, lineHeight);
    }
}
