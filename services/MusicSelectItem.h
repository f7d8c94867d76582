// One row of the music selection dialog: the song's name, its status text, the play, stop and
// download buttons (one shows at a time) and the radio button that marks the chosen song.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"

class Button;
class Image;
class Text;

class MusicSelectItem : public Component {
public:
    enum class MusicSelectItemState { Default = 0, Normal = 1, Downloading = 2, Playing = 3, Loading = 4 };

    // The radio button's images: 0 free, 1 chosen, 2 unavailable (the song is not downloaded).
    static constexpr size_t RADIO_FREE = 0, RADIO_CHOSEN = 1, RADIO_UNAVAILABLE = 2;
    static constexpr const char* DOWNLOADING_TEXT = "LOADING\n...";

    Button* buttonStop = nullptr;
    Button* buttonPlay = nullptr;
    Button* buttonDownload = nullptr;
    Button* buttonApply = nullptr; // the radio button; its object's image shows radioSpriteList
    Text* txtInfo = nullptr;       // status text
    Text* lblName = nullptr;       // the song's title
    std::vector<std::shared_ptr<Sprite>> radioSpriteList;
    bool isDownloaded = false;
    int itemIndex = 0; // position in the list
    std::string itemID;

    void SetState(MusicSelectItemState newState);
    MusicSelectItemState GetState() const { return _state; }
    void SetSelected(bool value);
    bool IsSelected() const { return _selected; }

private:
    static void Show(Button* button, bool shown);
    void ShowInfo(bool shown, const std::string& text);

    bool _selected = false;
    MusicSelectItemState _state = MusicSelectItemState::Default;
};
