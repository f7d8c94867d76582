#include "app/DemoLineArt.h"

#include <cmath>
#include <functional>

DemoLineArt DemoLineArt::Create(int size) {
    DemoLineArt art;
    art.walls = WallSet(size);
    art.lineArt = std::make_shared<Texture2D>(size, size);
    art.lineArt->name = "demo_lineart";
    art.lineArt->wrapMode = TextureWrapMode::Clamp;
    art.lineArt->Fill(Color32{0, 0, 0, 0});

    const float s = static_cast<float>(size);
    const float half = LINE_WIDTH / 2.0f;
    // Shapes in picture pixels (row 0 = bottom); each returns true on a line pixel.
    auto ring = [half](float cx, float cy, float r) {
        return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) <= half; };
    };
    auto box = [half](float x0, float y0, float x1, float y1) {
        return [=](float x, float y) {
            bool inside = x >= x0 - half && x <= x1 + half && y >= y0 - half && y <= y1 + half;
            bool nearEdge = std::fabs(x - x0) <= half || std::fabs(x - x1) <= half ||
                            std::fabs(y - y0) <= half || std::fabs(y - y1) <= half;
            return inside && nearEdge;
        };
    };
    std::vector<std::function<bool(float, float)>> shapes{
        box(half, half, s - 1 - half, s - 1 - half), // frame: keeps every area closed
        ring(s * 0.32f, s * 0.68f, s * 0.22f),       // sun
        ring(s * 0.32f, s * 0.68f, s * 0.10f),
        box(s * 0.52f, s * 0.12f, s * 0.90f, s * 0.50f),                        // house
        box(s * 0.64f, s * 0.12f, s * 0.76f, s * 0.30f),                        // door
        ring(s * 0.24f, s * 0.24f, s * 0.14f),                                  // ball
        [half, s](float, float y) { return std::fabs(y - s * 0.08f) <= half; }, // ground line
    };
    for (int y = 0; y < size; ++y) {
        art.walls.AddRow(y);
        Color32* row = art.lineArt->Row(y);
        for (int x = 0; x < size; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            float py = static_cast<float>(y) + 0.5f;
            for (auto& onLine : shapes) {
                if (onLine(px, py)) {
                    row[x] = Color32{0, 0, 0, 255};
                    art.walls.AddWall(y, x);
                    break;
                }
            }
        }
    }
    art.lineArt->MarkRowsChanged(0, size - 1);
    art.lineArt->Apply();
    return art;
}
