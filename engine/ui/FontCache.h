// Open TrueType fonts by file and pixel size, shared by text measurement and the backends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct FontFace; // the font library's side, opaque here (engine/ui/FontFace.h)

class FontCache {
public:
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* DEFAULT_BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // The interface's own face (Debian's fonts-inter); DEFAULT_FONT stands in where it is missing.
    static constexpr const char* UI_FONT = "/usr/share/fonts/opentype/inter/Inter-Regular.otf";
    static constexpr const char* UI_BOLD_FONT = "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf";

    // UI_FONT when its file is there, else DEFAULT_FONT; looked up once per run.
    static const std::string& DefaultFont();
    // The bold face that goes with DefaultFont().
    static const std::string& DefaultBoldFont();

    // nullptr when the file cannot be opened (logged once per file). Valid until the next Get (a
    // face long unused may then close: callers draw or measure with it at once) or Clear().
    static const FontFace* Get(const std::string& path, int pixelSize);
    // Width of one line of UTF-8 text in pixels; estimated from the size when the font is missing.
    static float MeasureWidth(const std::string& path, int pixelSize, const std::string& text);
    // Distance between two baselines, in pixels.
    static float LineHeight(const std::string& path, int pixelSize);
    // Closes every font (before TTF_Quit).
    static void Clear();

    // A point in the faces' use: the faces used after it are those still asked for.
    static uint64_t UseMark();
    // Closes the faces not used since mark. A window resized through many sizes leaves a face
    // for each type size of each size it passed; once it settles only the last size's are drawn.
    static void CloseUnusedSince(uint64_t mark);
    // Faces open now.
    static size_t OpenCount();
};
