// The music selection dialog: a title, the list of songs and a close button. A copy is made for
// each showing and destroys itself when its hide animation ends. The rows come with the sound
// work; the list area is in place for them.
#pragma once

#include "engine/scene/Component.h"

class Button;
class RectTransform;
class ScrollRect;

class DialogMusicSelectionController : public Component {
public:
    static constexpr int ITEM_HEIGHT = 200; // layout units of one row

    Button* btnClose = nullptr;
    RectTransform* contentTransform = nullptr; // the list's content
    ScrollRect* scrollRect = nullptr;          // the list's scroll view

    // Called by the hide animation at its end.
    void OnDialogHide();
    void OnDestroy() override;
};
