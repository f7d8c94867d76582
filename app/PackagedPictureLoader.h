// Puts a packaged picture file on an Image once it has been decoded on a worker, so a tool scene
// shows its frame at once and its 2048 x 2048 pictures a moment later.
#pragma once

#include <string>

#include "engine/graphics/Texture2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class Image;

class PackagedPictureLoader : public Component {
public:
    std::string path;
    Image* target = nullptr;
    FilterMode filterMode = FilterMode::Bilinear;

    void Start() override;
    // The picture is on the target, or could not be read (logged).
    bool IsDone() const { return done; }

private:
    Routine AsyncLoad();
    bool done = false;
};
