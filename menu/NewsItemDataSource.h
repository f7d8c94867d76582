// The parts of one news cell of the main menu.
#pragma once

#include "engine/scene/Component.h"

class Button;
class Image;
class Text;

class NewsItemDataSource : public Component {
public:
    Image* imgThumb = nullptr;
    Text* lbTitle = nullptr;
    Text* lbSubTitle = nullptr;
    Button* btnOpen = nullptr;
    bool isLoadTexture = false; // the thumbnail was downloaded, so it goes with the cell
    int itemIndex = -1;
};
