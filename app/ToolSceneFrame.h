// The common frame of the developer tool scenes: a canvas with a title bar (title and one line of
// help) over a body that fills the rest of the screen.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/graphics/Texture2D.h"

class Engine;
class GameObject;
class Image;

struct ToolSceneFrame {
    static constexpr float TITLE_BAR = 190; // canvas units (1080 across)
    static constexpr Color INK{0.16f, 0.18f, 0.24f, 1};
    static constexpr Color MUTED{0.45f, 0.48f, 0.55f, 1};
    static constexpr Color BACKDROP{0.94f, 0.95f, 0.97f, 1};
    static constexpr Color ACCENT{0.20f, 0.62f, 0.42f, 1};

    GameObject* root = nullptr; // the canvas
    GameObject* body = nullptr; // below the title bar

    static ToolSceneFrame Build(Engine& engine, const std::string& title, const std::string& help);
    // Shows the picture file on the image once a worker has decoded it; until then (or for good,
    // when it cannot be read) the image is inactive.
    static void LoadPicture(Image* image, const std::string& path, FilterMode filter = FilterMode::Bilinear);
};
