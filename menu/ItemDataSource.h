// The parts of one picture-list cell (picture, month header or pack entry) and the record it shows.
// Any part may be missing from a template; every use checks.
#pragma once

#include <memory>

#include "catalog/GameData.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"

class Button;
class Image;
class RectTransform;
class Text;

class ItemDataSource : public Component {
public:
    int itemIndex = -1;                 // index of the shown record in the list
    std::shared_ptr<GameData> gameData; // the record shown
    Image* imgThumb = nullptr;          // thumbnail
    Image* imgNew = nullptr;            // "new" badge of new-art pictures
    Image* imgFinished = nullptr;       // finished mark
    Button* button = nullptr;           // tap target
    Text* text = nullptr;               // day number, month title or pack title
    Text* lbSubTitle = nullptr;         // pack subtitle
    RectTransform* rectDay = nullptr;   // frame of the day number
    Image* imgBanner = nullptr;         // pack banner
    // Behind the thumbnail: the placeholder while it loads, the backing under a loaded one (a
    // thumbnail of the user's work is transparent where nothing is colored).
    Image* imgPlaceholder = nullptr;
    std::shared_ptr<Sprite> placeholderSprite;
    std::shared_ptr<Sprite> backingSprite;
};
