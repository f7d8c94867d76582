#include "view/GlobalConstant.h"

#include <cstdint>

namespace {

// Opaque #RRGGBB, each channel its 8-bit value / 255 so canvas pixels read back compare equal.
constexpr Color Hex(uint32_t rgb) {
    return Color(Color32{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                         static_cast<uint8_t>(rgb), 255});
}

} // namespace

const std::array<Color, 10> GlobalConstant::BaseColors{
    Hex(0x808080), Hex(0xA52A2A), Hex(0xFFA500), Hex(0xFFEB04), Hex(0x00FF00),
    Hex(0x00FFFF), Hex(0x0000FF), Hex(0x800080), Hex(0xFF00FF), Hex(0xFF0000)};

const GlobalConstant::ShadeTable GlobalConstant::GrayColors{
    Hex(0xFFFFFF), Hex(0x000000), Hex(0x343339), Hex(0x4D4D59), Hex(0x808080),
    Hex(0x787C88), Hex(0x827C80), Hex(0x898E94), Hex(0x716C70), Hex(0xBEB8BC)};
const GlobalConstant::ShadeTable GlobalConstant::BrownColors{
    Hex(0x2D150B), Hex(0x432026), Hex(0x4F2614), Hex(0x523815), Hex(0x764C24),
    Hex(0xA67D52), Hex(0x7E3C0C), Hex(0xBA5C3A), Hex(0xC67B5E), Hex(0xE7B485)};
const GlobalConstant::ShadeTable GlobalConstant::OrgangeColors{
    Hex(0x993302), Hex(0xC34300), Hex(0xFF4400), Hex(0xD96300), Hex(0xFFA500),
    Hex(0xF15A25), Hex(0xF17752), Hex(0xF29325), Hex(0xF1B382), Hex(0xFFD7BE)};
const GlobalConstant::ShadeTable GlobalConstant::YellowColors{
    Hex(0xFFAD00), Hex(0xFEBD00), Hex(0xFFD100), Hex(0xFDEE20), Hex(0xFFFF00),
    Hex(0xEFFF2A), Hex(0xE6F421), Hex(0xEFE021), Hex(0xEEEF51), Hex(0xFFE68A)};
const GlobalConstant::ShadeTable GlobalConstant::GreenColors{
    Hex(0x005300), Hex(0x166E00), Hex(0x4EA000), Hex(0x4ED000), Hex(0x00FF00),
    Hex(0x00E243), Hex(0x00E177), Hex(0x00F59D), Hex(0x3BB495), Hex(0x23B474)};
const GlobalConstant::ShadeTable GlobalConstant::CyanColors{
    Hex(0x007BFF), Hex(0x01A7FF), Hex(0x00CEFF), Hex(0x17DFFF), Hex(0x00FFFF),
    Hex(0x00FFD7), Hex(0x9DFFEA), Hex(0xC3FFFF), Hex(0x9EE5EF), Hex(0x72D0EA)};
const GlobalConstant::ShadeTable GlobalConstant::BlueColors{
    Hex(0x0F002B), Hex(0x000058), Hex(0x000090), Hex(0x0023B1), Hex(0x0000FF),
    Hex(0x0046FE), Hex(0x0075FF), Hex(0x4175D8), Hex(0x6EA8D6), Hex(0x82C2F0)};
const GlobalConstant::ShadeTable GlobalConstant::PurpleColors{
    Hex(0x370F4E), Hex(0x4A0F61), Hex(0x62007B), Hex(0x882EA2), Hex(0x800080),
    Hex(0x522E92), Hex(0x5C17A8), Hex(0x7E4DFF), Hex(0x8A5DF6), Hex(0xA490FF)};
const GlobalConstant::ShadeTable GlobalConstant::PinkColors{
    Hex(0x6E004B), Hex(0x9D005C), Hex(0xAF0081), Hex(0xCB00BE), Hex(0xFF00FF),
    Hex(0xFE00B0), Hex(0xE20086), Hex(0xFF4787), Hex(0xFF74BF), Hex(0xFEA2E3)};
const GlobalConstant::ShadeTable GlobalConstant::RedColors{
    Hex(0x640000), Hex(0x860000), Hex(0xB00000), Hex(0xD61300), Hex(0xFF0000),
    Hex(0xFF3C00), Hex(0xFF3658), Hex(0xFF5264), Hex(0xFF7D81), Hex(0xFFBFB3)};

const GlobalConstant::ShadeTable& GlobalConstant::GetColorsByIndex(int index) {
    switch (index) {
    case 0:
        return GrayColors;
    case 1:
        return BrownColors;
    case 2:
        return OrgangeColors;
    case 3:
        return YellowColors;
    case 5:
        return CyanColors;
    case 6:
        return BlueColors;
    case 7:
        return PurpleColors;
    case 8:
        return PinkColors;
    case 9:
        return RedColors;
    default:
        return GreenColors;
    }
}
