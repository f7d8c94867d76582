// One button of the main menu's bottom bar: its icon in the idle and the selected look.
#pragma once

#include <memory>

#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"

class Image;

class BottomMenuItem : public Component {
public:
    std::shared_ptr<Sprite> idleSprite;
    std::shared_ptr<Sprite> selectedSprite;
    Image* itemImage = nullptr;

    void SetSelectedStatus(bool selected);
};
