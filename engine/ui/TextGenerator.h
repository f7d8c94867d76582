// Breaks text into lines that fit a width, measured with the text's font. Shared by the Text
// widget's drawing and its preferred sizes so both agree.
#pragma once

#include <string>
#include <vector>

struct TextLayout {
    struct Line {
        std::string text;
        float width = 0; // pixels at the font size
    };
    std::vector<Line> lines;
    float lineHeight = 0; // baseline distance times line spacing
    float width = 0;      // widest line
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

class TextGenerator {
public:
    // wrap: break at spaces (and inside words longer than a line) to fit maxWidth; otherwise only
    // at line breaks. Each "\n" starts a new line.
    static TextLayout Layout(const std::string& text, const std::string& fontPath, int fontSize,
                             float lineSpacing, bool wrap, float maxWidth);
};
