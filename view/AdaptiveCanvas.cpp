#include "view/AdaptiveCanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

void AdaptiveCanvas::ConfigureScaler(CanvasScaler& s, WindowClass windowClass) {
    s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    switch (windowClass) {
    case WindowClass::PortraitPhone:
        s.referenceResolution = {CanvasScaler::PHONE_REFERENCE_WIDTH, 1920};
        s.matchWidthOrHeight = 0;
        break;
    case WindowClass::PortraitTablet:
        s.referenceResolution = {CanvasScaler::TABLET_REFERENCE_WIDTH, 2048};
        s.matchWidthOrHeight = 0;
        break;
    case WindowClass::Landscape:
        s.referenceResolution = {WindowClasses::LANDSCAPE_REFERENCE_HEIGHT * 16 / 9,
                                 WindowClasses::LANDSCAPE_REFERENCE_HEIGHT};
        s.matchWidthOrHeight = 1;
        break;
    }
}

LayoutFrame AdaptiveCanvas::FrameFor(int width, int height, float dpi, float pixelsPerPoint) {
    LayoutFrame f;
    f.windowClass = WindowClasses::Of(width, height, dpi, pixelsPerPoint);
    CanvasScaler s;
    ConfigureScaler(s, f.windowClass);
    // The scaler reads the Screen: a window of no size keeps a scale of one rather than zero.
    int savedWidth = Screen::width, savedHeight = Screen::height;
    Screen::width = width;
    Screen::height = height;
    float scale = s.ScaleFactor();
    Screen::width = savedWidth;
    Screen::height = savedHeight;
    f.pixelsPerUnit = scale > 0 ? scale : 1;
    f.canvasSize = {static_cast<float>(width > 0 ? width : 0) / f.pixelsPerUnit,
                    static_cast<float>(height > 0 ? height : 0) / f.pixelsPerUnit};
    return f;
}

void AdaptiveCanvas::Awake() {
    if (!scaler)
        scaler = GetComponent<CanvasScaler>();
}

void AdaptiveCanvas::Update() {
    if (Screen::width != seenWidth || Screen::height != seenHeight)
        Apply();
}

void AdaptiveCanvas::Apply() {
    seenWidth = Screen::width;
    seenHeight = Screen::height;
    frame = FrameFor(Screen::width, Screen::height, Screen::dpi, Screen::pixelsPerPoint);
    if (scaler)
        ConfigureScaler(*scaler, frame.windowClass);
    frame.insets = SafeArea::InUnits(frame.pixelsPerUnit);
    frame.pixelsPerPoint = Screen::pixelsPerPoint > 0 ? Screen::pixelsPerPoint : 1;
    for (auto& listener : onLayout) {
        if (listener)
            listener(frame);
    }
}
