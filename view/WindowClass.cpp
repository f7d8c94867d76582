#include "view/WindowClass.h"

#include "engine/ui/Screen.h"
#include "view/Util.h"

WindowClass WindowClasses::Of(int width, int height, float dpi, float pixelsPerPoint) {
    if (width > 0 && height > 0 &&
        static_cast<float>(width) > LANDSCAPE_ASPECT * static_cast<float>(height)) {
        return WindowClass::Landscape;
    }
    const float points = static_cast<float>(width) / (pixelsPerPoint > 0 ? pixelsPerPoint : 1);
    return Util::IsTablet(width, height, dpi) && points >= static_cast<float>(MIN_TABLET_WIDTH)
               ? WindowClass::PortraitTablet
               : WindowClass::PortraitPhone;
}

WindowClass WindowClasses::Current() {
    return Of(Screen::width, Screen::height, Screen::dpi, Screen::pixelsPerPoint);
}

const char* WindowClasses::Name(WindowClass c) {
    switch (c) {
    case WindowClass::PortraitPhone:
        return "portrait phone";
    case WindowClass::PortraitTablet:
        return "portrait tablet";
    case WindowClass::Landscape:
        return "landscape";
    }
    return "";
}
