#include "view/WindowClass.h"

#include "engine/ui/Screen.h"
#include "view/Util.h"

WindowClass WindowClasses::Of(int width, int height, float dpi) {
    if (width > 0 && height > 0 &&
        static_cast<float>(width) > LANDSCAPE_ASPECT * static_cast<float>(height)) {
        return WindowClass::Landscape;
    }
    return Util::IsTablet(width, height, dpi) && width >= MIN_TABLET_WIDTH ? WindowClass::PortraitTablet
                                                                           : WindowClass::PortraitPhone;
}

WindowClass WindowClasses::Current() {
    return Of(Screen::width, Screen::height, Screen::dpi);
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
