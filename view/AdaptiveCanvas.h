// Keeps a root canvas laid out for the window it is in: on every change of the window's size it
// picks the window class, sets the canvas scaler for it (a fixed width when upright, a fixed
// height in landscape) and tells the scene's builders, which move their sections to match.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/SafeArea.h"
#include "view/WindowClass.h"

class CanvasScaler;

// What a section needs to place itself.
struct LayoutFrame {
    WindowClass windowClass = WindowClass::PortraitPhone;
    Vector2 canvasSize;       // canvas units
    float pixelsPerUnit = 1;  // window pixels per canvas unit
    float pixelsPerPoint = 1; // window pixels per point (2 on a HiDPI display)
    SafeArea::Insets insets;  // canvas units
    bool IsLandscape() const { return windowClass == WindowClass::Landscape; }
    // Canvas units for a length of window pixels (cells sized for a mouse and an eye, not a finger).
    float Units(float pixels) const { return pixels / pixelsPerUnit; }
    // Canvas units for a length of points, and points for a length of units.
    float UnitsForPoints(float points) const { return points * pixelsPerPoint / pixelsPerUnit; }
    float PointsFor(float units) const { return units * pixelsPerUnit / pixelsPerPoint; }
};

class AdaptiveCanvas : public Component {
public:
    // The scaler of the canvas on this object (found in Awake when not set).
    CanvasScaler* scaler = nullptr;
    // Run in order after the scaler is set, once at Apply() and again on every change of size.
    std::vector<std::function<void(const LayoutFrame&)>> onLayout;

    void Awake() override;
    void Update() override;
    // Works the frame out for the current window and runs the listeners now (a builder calls this
    // once its sections are in place, before the first layout pass).
    void Apply();
    const LayoutFrame& GetFrame() const { return frame; }

    // The frame a window of that size gets (the scaler's settings included), without a scene.
    static LayoutFrame FrameFor(int width, int height, float dpi, float pixelsPerPoint = 1);
    // Sets a scaler for the class: what FrameFor and Apply use.
    static void ConfigureScaler(CanvasScaler& scaler, WindowClass windowClass);

private:
    int seenWidth = -1;
    int seenHeight = -1;
    LayoutFrame frame;
};
