#include "engine/ui/Screen.h"

int Screen::width = 1080;
int Screen::height = 1920;
float Screen::dpi = 420.0f;
float Screen::pixelsPerPoint = 1.0f;
Rect Screen::safeArea{0, 0, 1080, 1920};

void Screen::SetResolution(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    safeArea = Rect(0, 0, static_cast<float>(newWidth), static_cast<float>(newHeight));
}

void Screen::Reset() {
    SetResolution(1080, 1920);
    dpi = 420.0f;
    pixelsPerPoint = 1.0f;
}
