#include "engine/core/Color.h"

bool Color::TryParseHtml(const std::string& text, Color& out) {
    std::string s = (!text.empty() && text[0] == '#') ? text.substr(1) : text;
    if (s.size() != 6 && s.size() != 8) {
        return false;
    }
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size(); i += 2) {
        int hi = hex(s[i]);
        int lo = hex(s[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color(Color32{bytes[0], bytes[1], bytes[2], bytes[3]});
    return true;
}
