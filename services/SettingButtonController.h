// What a settings row's button carries: its image, for the screen to reach. No behaviour.
#pragma once

#include "engine/scene/Component.h"

class Image;

class SettingButtonController : public Component {
public:
    Image* imgThumb = nullptr;
};
