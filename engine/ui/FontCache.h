// Open TrueType fonts by file and pixel size, shared by text measurement and the backends.
#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

class FontCache {
public:
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* DEFAULT_BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // nullptr when the file cannot be opened (logged once per file).
    static TTF_Font* Get(const std::string& path, int pixelSize);
    // Width of one line of UTF-8 text in pixels; estimated from the size when the font is missing.
    static float MeasureWidth(const std::string& path, int pixelSize, const std::string& text);
    // Distance between two baselines, in pixels.
    static float LineHeight(const std::string& path, int pixelSize);
    // Closes every font (before TTF_Quit).
    static void Clear();
};
