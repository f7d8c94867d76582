#include "engine/ui/TextGenerator.h"

#include <algorithm>

#include "engine/ui/FontCache.h"

namespace {

size_t NextCodePoint(const std::string& s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

} // namespace

TextLayout TextGenerator::Layout(const std::string& text, const std::string& fontPath, int fontSize,
                                 float lineSpacing, bool wrap, float maxWidth) {
    TextLayout layout;
    layout.lineHeight = FontCache::LineHeight(fontPath, fontSize) * lineSpacing;
    auto measure = [&](const std::string& s) { return FontCache::MeasureWidth(fontPath, fontSize, s); };
    auto push = [&](std::string line) {
        float w = measure(line);
        layout.width = std::max(layout.width, w);
        layout.lines.push_back({std::move(line), w});
    };

    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        if (!wrap || measure(paragraph) <= maxWidth) {
            push(paragraph);
        } else {
            std::string current;
            size_t pos = 0;
            while (pos <= paragraph.size()) {
                size_t space = paragraph.find(' ', pos);
                std::string word =
                    paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
                std::string candidate = current.empty() ? word : current + " " + word;
                if (measure(candidate) <= maxWidth) {
                    current = std::move(candidate);
                } else {
                    if (!current.empty())
                        push(std::move(current));
                    current.clear();
                    // A word wider than the line is cut between code points.
                    while (!word.empty() && measure(word) > maxWidth) {
                        size_t cut = NextCodePoint(word, 0);
                        for (size_t next = NextCodePoint(word, cut); next <= word.size();
                             next = NextCodePoint(word, next)) {
                            if (measure(word.substr(0, next)) > maxWidth)
                                break;
                            cut = next;
                            if (next == word.size())
                                break;
                        }
                        push(word.substr(0, cut));
                        word = word.substr(cut);
                    }
                    current = word;
                }
                if (space == std::string::npos)
                    break;
                pos = space + 1;
            }
            push(std::move(current));
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return layout;
}
