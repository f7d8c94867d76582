#include "menu/BottomMenuItem.h"

#include "engine/ui/Image.h"

void BottomMenuItem::SetSelectedStatus(bool selected) {
    if (itemImage) {
        itemImage->sprite = selected ? selectedSprite : idleSprite;
    }
}
