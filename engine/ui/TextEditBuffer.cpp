#include "engine/ui/TextEditBuffer.h"

#include <cstdint>

namespace {
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence at i, or 0 when it is broken.
size_t SequenceLength(const std::string& s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || (length == 2 && lead < 0xC2) || i + length > s.size())
        return 0;
    uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(next))
            return 0;
        point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not text.
    if ((length == 3 && point < 0x800) || (length == 4 && (point < 0x10000 || point > 0x10FFFF)) ||
        (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}
} // namespace

std::string TextEditBuffer::Sanitize(const std::string& input) {
    std::string out;
    out.reserve(input.size());
    for (size_t i = 0; i < input.size();) {
        size_t length = SequenceLength(input, i);
        if (length == 0) {
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(input[i]);
        if (length == 1 && (c == '\n' || c == '\r' || c == '\t')) {
            // "\r\n" is one break, one space.
            if (!(c == '\n' && i > 0 && input[i - 1] == '\r'))
                out += ' ';
        } else if (length == 1 && (c < 0x20 || c == 0x7F)) {
            // other control characters have no place in a field
        } else {
            out.append(input, i, length);
        }
        i += length;
    }
    return out;
}

size_t TextEditBuffer::CountCharacters(const std::string& utf8) {
    size_t count = 0;
    for (unsigned char c : utf8)
        count += IsContinuation(c) ? 0 : 1;
    return count;
}

void TextEditBuffer::SetText(const std::string& value) {
    text = Sanitize(value);
    caret = anchor = text.size();
}

std::string TextEditBuffer::GetSelectedText() const {
    return text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

size_t TextEditBuffer::PreviousBoundary(size_t position) const {
    if (position == 0)
        return 0;
    --position;
    while (position > 0 && IsContinuation(static_cast<unsigned char>(text[position])))
        --position;
    return position;
}

size_t TextEditBuffer::NextBoundary(size_t position) const {
    if (position >= text.size())
        return text.size();
    ++position;
    while (position < text.size() && IsContinuation(static_cast<unsigned char>(text[position])))
        ++position;
    return position;
}

void TextEditBuffer::MoveTo(size_t position, bool extend) {
    if (position > text.size())
        position = text.size();
    while (position > 0 && position < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[position])))
        --position;
    caret = position;
    if (!extend)
        anchor = caret;
}

void TextEditBuffer::MoveLeft(bool extend) {
    if (HasSelection() && !extend)
        MoveTo(SelectionStart(), false);
    else
        MoveTo(PreviousBoundary(caret), extend);
}

void TextEditBuffer::MoveRight(bool extend) {
    if (HasSelection() && !extend)
        MoveTo(SelectionEnd(), false);
    else
        MoveTo(NextBoundary(caret), extend);
}

void TextEditBuffer::SelectAll() {
    anchor = 0;
    caret = text.size();
}

bool TextEditBuffer::DeleteSelection() {
    if (!HasSelection())
        return false;
    const size_t start = SelectionStart();
    text.erase(start, SelectionEnd() - start);
    caret = anchor = start;
    return true;
}

bool TextEditBuffer::Insert(const std::string& typed) {
    std::string clean = Sanitize(typed);
    if (characterLimit > 0) {
        const size_t kept = CountCharacters(text) - CountCharacters(GetSelectedText());
        const size_t room = kept >= characterLimit ? 0 : characterLimit - kept;
        size_t end = 0;
        for (size_t taken = 0; end < clean.size() && taken < room; ++taken)
            end += SequenceLength(clean, end);
        clean.resize(end);
    }
    if (clean.empty())
        return false;
    DeleteSelection();
    text.insert(caret, clean);
    caret = anchor = caret + clean.size();
    return true;
}

bool TextEditBuffer::Backspace() {
    if (DeleteSelection())
        return true;
    if (caret == 0)
        return false;
    const size_t start = PreviousBoundary(caret);
    text.erase(start, caret - start);
    caret = anchor = start;
    return true;
}

bool TextEditBuffer::Delete() {
    if (DeleteSelection())
        return true;
    if (caret >= text.size())
        return false;
    text.erase(caret, NextBoundary(caret) - caret);
    return true;
}
