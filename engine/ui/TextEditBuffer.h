// The editing state of a one-line text field: the UTF-8 text, the caret and the selection, and the
// edits a keyboard makes. Positions are byte offsets that always sit on character boundaries.
#pragma once

#include <cstddef>
#include <string>

class TextEditBuffer {
public:
    const std::string& GetText() const { return text; }
    // Replaces the whole text (made one clean line); the caret goes to its end.
    void SetText(const std::string& value);

    size_t GetCaret() const { return caret; }
    // The selection runs between the anchor and the caret; empty when they meet.
    size_t GetAnchor() const { return anchor; }
    size_t SelectionStart() const { return caret < anchor ? caret : anchor; }
    size_t SelectionEnd() const { return caret < anchor ? anchor : caret; }
    bool HasSelection() const { return caret != anchor; }
    std::string GetSelectedText() const;

    // Moves the caret to a byte offset (snapped back to a character start); extend keeps the anchor.
    void MoveTo(size_t position, bool extend);
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveHome(bool extend) { MoveTo(0, extend); }
    void MoveEnd(bool extend) { MoveTo(text.size(), extend); }
    void SelectAll();

    // Typed or pasted text replaces the selection. Line breaks and tabs become spaces, other control
    // characters and broken UTF-8 are dropped; past characterLimit the rest is cut. False when
    // nothing changed.
    bool Insert(const std::string& typed);
    bool Backspace(); // the selection, else the character before the caret
    bool Delete();    // the selection, else the character after it
    bool DeleteSelection();

    // Most characters (code points) the text may hold; 0: no limit.
    size_t characterLimit = 0;

    // One clean line of UTF-8 as described at Insert.
    static std::string Sanitize(const std::string& input);
    static size_t CountCharacters(const std::string& utf8);

private:
    size_t PreviousBoundary(size_t position) const;
    size_t NextBoundary(size_t position) const;

    std::string text;
    size_t caret = 0;
    size_t anchor = 0;
};
