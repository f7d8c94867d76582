// Keeps a tinted placeholder on an image until someone else puts a picture there: the picture is
// then drawn in its own colors, and the placeholder's decoration (an icon over it) goes away.
#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"

class GameObject;
class Image;

class PlaceholderTint : public Component {
public:
    Image* image = nullptr;
    std::shared_ptr<Sprite> placeholder; // the image's sprite while nothing else has come
    Color placeholderColor;
    GameObject* decoration = nullptr; // shown only over the placeholder; may be null

    void LateUpdate() override;
};
