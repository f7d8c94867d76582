#include "engine/core/Color.h"

#include <cctype>

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The sixteen basic color names of HTML.
struct NamedColor {
    const char* name;
    Color32 color;
};
constexpr NamedColor NAMED_COLORS[] = {
    {"black", {0, 0, 0, 255}},       {"silver", {192, 192, 192, 255}}, {"gray", {128, 128, 128, 255}},
    {"white", {255, 255, 255, 255}}, {"maroon", {128, 0, 0, 255}},     {"red", {255, 0, 0, 255}},
    {"purple", {128, 0, 128, 255}},  {"fuchsia", {255, 0, 255, 255}},  {"green", {0, 128, 0, 255}},
    {"lime", {0, 255, 0, 255}},      {"olive", {128, 128, 0, 255}},    {"yellow", {255, 255, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"blue", {0, 0, 255, 255}},       {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},
};

bool SameLetters(const std::string& text, const char* name) {
    size_t i = 0;
    for (; name[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != name[i]) {
            return false;
        }
    }
    return i == text.size();
}
} // namespace

bool Color::TryParseHtml(const std::string& text, Color& out) {
    for (const NamedColor& named : NAMED_COLORS) {
        if (SameLetters(text, named.name)) {
            out = Color(named.color);
            return true;
        }
    }
    bool hash = !text.empty() && text[0] == '#';
    std::string s = hash ? text.substr(1) : text;
    if (hash && s.size() == 3) {
        // #RGB: each digit stands for itself twice (#f80 is #ff8800).
        s = {s[0], s[0], s[1], s[1], s[2], s[2]};
    }
    if (s.size() != 6 && s.size() != 8) {
        return false;
    }
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size(); i += 2) {
        int hi = HexDigit(s[i]);
        int lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color(Color32{bytes[0], bytes[1], bytes[2], bytes[3]});
    return true;
}
