#include "services/MusicSelectItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void MusicSelectItem::Show(Button* button, bool shown) {
    if (button) {
        button->gameObject()->SetActive(shown);
    }
}

void MusicSelectItem::ShowInfo(bool shown, const std::string& text) {
    if (txtInfo) {
        txtInfo->text = text;
        txtInfo->gameObject()->SetActive(shown);
    }
}

void MusicSelectItem::SetState(MusicSelectItemState newState) {
    if (newState == _state) {
        return;
    }
    _state = newState;
    switch (newState) {
    case MusicSelectItemState::Normal:
        Show(buttonStop, false);
        Show(buttonPlay, isDownloaded);
        Show(buttonDownload, !isDownloaded);
        ShowInfo(false, "");
        if (buttonApply) {
            buttonApply->interactable = isDownloaded;
        }
        break;
    case MusicSelectItemState::Downloading:
        Show(buttonStop, false);
        Show(buttonPlay, false);
        Show(buttonDownload, false);
        ShowInfo(true, DOWNLOADING_TEXT);
        break;
    case MusicSelectItemState::Playing:
        if (isDownloaded) {
            Show(buttonStop, true);
            Show(buttonPlay, false);
            Show(buttonDownload, false);
            ShowInfo(false, "");
        }
        break;
    case MusicSelectItemState::Loading:
        Show(buttonStop, true);
        Show(buttonPlay, false);
        Show(buttonDownload, false);
        ShowInfo(true, "");
        break;
    case MusicSelectItemState::Default:
        break;
    }
}

void MusicSelectItem::SetSelected(bool value) {
    _selected = value;
    size_t image =
        value ? (isDownloaded ? RADIO_CHOSEN : RADIO_FREE) : (isDownloaded ? RADIO_FREE : RADIO_UNAVAILABLE);
    if (buttonApply) {
        buttonApply->interactable = isDownloaded;
        Image* radio = buttonApply->gameObject()->GetComponent<Image>();
        if (radio && image < radioSpriteList.size()) {
            radio->sprite = radioSpriteList[image];
        }
    }
}
