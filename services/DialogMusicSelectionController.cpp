#include "services/DialogMusicSelectionController.h"

#include <algorithm>

#include "catalog/GlobalData.h"
#include "catalog/MusicItemDataList.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "services/DialogManager.h"
#include "services/MusicSelectItem.h"
#include "services/SettingsController.h"
#include "services/SongFile.h"
#include "services/SoundManager.h"
#include "view/GlobalConstant.h"

using State = MusicSelectItem::MusicSelectItemState;

namespace {

constexpr const char* RETRY = "Retry";

} // namespace

void DialogMusicSelectionController::Start() {
    Initialize();
}

std::shared_ptr<MusicItemDataList> DialogMusicSelectionController::CurrentList() const {
    if (GlobalData::musicDataList && !GlobalData::musicDataList->dataList.empty()) {
        return GlobalData::musicDataList;
    }
    return builtInList;
}

void DialogMusicSelectionController::Initialize() {
    if (_initialized) {
        return;
    }
    if (scrollRect) {
        scrollRect->SetEnabled(false);
        scrollRect->vertical = false;
    }
    _selectMusicSelecItem = nullptr;
    if (!CurrentList()) {
        if (musicListUrl.empty()) {
            // No list in this deployment: the built-in song is the only one there is.
            auto song = std::make_shared<MusicItem>();
            song->id = GlobalConstant::DEFAULT_MUSIC_ID;
            song->title = DEFAULT_SONG_TITLE;
            builtInList = std::make_shared<MusicItemDataList>();
            builtInList->dataList.push_back(song);
        } else {
            if (!listDownloadRunning) {
                StartRoutine(AsyncDownloadMusicList());
            }
            return;
        }
    }
    std::shared_ptr<MusicItemDataList> list = CurrentList();
    std::string chosenId =
        PlayerPrefs::GetString(GlobalConstant::CURRENT_MUSIC_ID_KEY, GlobalConstant::DEFAULT_MUSIC_ID);

    MusicSelectItem* chosen = nullptr;
    int count = 0;
    for (const auto& song : list->dataList) {
        if (!song || !contentTransform || !itemTemplate) {
            continue;
        }
        MusicSelectItem* row = itemTemplate(*contentTransform->gameObject());
        if (!row) {
            continue;
        }
        row->gameObject()->name = "MusicSelectItem" + std::to_string(count);
        if (auto* rect = row->gameObject()->GetComponent<RectTransform>()) {
            rect->anchoredPosition.y = -static_cast<float>(count * (ITEM_HEIGHT + ITEM_SPACING));
        }
        if (row->lblName) {
            row->lblName->text = song->title;
        }
        if (row->buttonPlay) {
            row->buttonPlay->onClick.AddListener([this, row] { OnApplyButtonClicked(row); });
        }
        if (row->buttonApply) {
            row->buttonApply->onClick.AddListener([this, row] { OnApplyButtonClicked(row); });
        }
        if (row->buttonDownload) {
            row->buttonDownload->onClick.AddListener([this, row] { OnDownloadButtonClicked(row); });
        }
        if (row->buttonStop) {
            row->buttonStop->onClick.AddListener([this, row] { OnStopButtonClicked(row); });
        }
        row->itemIndex = count;
        row->itemID = song->id;
        row->isDownloaded = song->id == GlobalConstant::DEFAULT_MUSIC_ID || SongFile::Exists(song->id);
        if (row->buttonPlay) {
            row->buttonPlay->gameObject()->SetActive(row->isDownloaded);
        }
        if (row->buttonDownload) {
            row->buttonDownload->gameObject()->SetActive(!row->isDownloaded);
        }
        row->SetState(State::Normal);
        row->SetSelected(false);
        if (!chosen && song->id == chosenId) {
            chosen = row;
        }
        musicSelectItemList.push_back(row);
        ++count;
    }

    if (contentTransform) {
        float rows = count * ITEM_HEIGHT + std::max(count - 1, 0) * ITEM_SPACING;
        float height = std::max(contentTransform->rect().height, rows);
        contentTransform->SetSizeWithCurrentAnchors(1, height);
    }

    StartRoutine(AsyncScrollTo(chosen));
    if (chosen) {
        if (SettingsController::IsOn(SettingsController::SETTING_ENABLE_MUSIC)) {
            OnApplyButtonClicked(chosen);
        } else {
            _selectMusicSelecItem = chosen;
            chosen->SetSelected(true);
        }
    }
    _initialized = true;
}

Routine DialogMusicSelectionController::AsyncScrollTo(MusicSelectItem* row) {
    co_await WaitSeconds{SCROLL_DELAY_SECONDS};
    if (!scrollRect || !contentTransform) {
        co_return;
    }
    scrollRect->SetEnabled(true);
    scrollRect->vertical = true;
    // The row's top below the content's top; the content moves up by that much, as far as it can.
    float offset = row ? -row->gameObject()->GetComponent<RectTransform>()->anchoredPosition.y
                       : contentTransform->rect().height;
    float view = scrollRect->viewRect() ? scrollRect->viewRect()->rect().height : 0;
    float furthest = std::max(contentTransform->rect().height - view, 0.0f);
    contentTransform->anchoredPosition = {0, std::clamp(offset, 0.0f, furthest)};
}

Routine DialogMusicSelectionController::AsyncDownloadMusicList() {
    listDownloadRunning = true;
    DialogManager::ShowProgressDialog();
    auto request = co_await WebRequest::Get(musicListUrl);
    Result<MusicItemDataList> list = Error{request->GetError()};
    if (request->IsSuccess()) {
        list = JsonReader::Parse<MusicItemDataList>(request->GetText());
    } else if (request->IsHttpError()) {
        list = Error{"HTTP " + std::to_string(request->GetResponseCode())};
    }
    if (!list) {
        // An error page or a broken document is as unusable as no answer.
        Log::Error("music list " + musicListUrl + ": " + list.error());
        DialogManager::CloseProgressDialog();
        co_await WaitSeconds{ERROR_DELAY_SECONDS};
        listDownloadRunning = false;
        ComponentHandle<DialogMusicSelectionController> self(this);
        DialogManager::ShowErrorDialog(GlobalConstant::ERROR_LOAD_GAME_DATA, RETRY, [self] {
            if (self) {
                self->OnRetryDowloadMusicList();
            }
        });
        co_return;
    }
    GlobalData::musicDataList = std::make_shared<MusicItemDataList>(std::move(*list));
    listDownloadRunning = false;
    Initialize();
    DialogManager::CloseProgressDialog();
}

void DialogMusicSelectionController::OnRetryDowloadMusicList() {
    if (listDownloadRunning) {
        return;
    }
    DialogManager::ShowProgressDialog();
    StartRoutine(AsyncDownloadMusicList());
}

void DialogMusicSelectionController::OnApplyButtonClicked(MusicSelectItem* row) {
    if (!row) {
        return;
    }
    if (_selectMusicSelecItem) {
        if (row->itemID == SoundManager::currentBgMusicID && SoundManager::IsPlayingBgMusic()) {
            return;
        }
        _selectMusicSelecItem->SetSelected(false);
        SoundManager::StopBackgroundMusic();
        _selectMusicSelecItem->SetState(State::Normal);
    }
    for (MusicSelectItem* other : musicSelectItemList) {
        if (other == row) {
            continue;
        }
        if (other->GetState() != State::Downloading) {
            other->SetState(State::Normal);
        }
        other->SetSelected(false);
    }
    row->SetSelected(true);
    PlayItem(row);
    PlayerPrefs::SetString(GlobalConstant::CURRENT_MUSIC_ID_KEY, row->itemID);
}

void DialogMusicSelectionController::PlayItem(MusicSelectItem* row) {
    _selectMusicSelecItem = row;
    if (loadRoutine) {
        StopRoutine(loadRoutine); // a newer tap wins over a load still waiting
        loadRoutine = 0;
    }
    // The row's song already sounds (the dialog opened while it played): nothing to load.
    if (row->itemID == SoundManager::currentBgMusicID && SoundManager::IsPlayingBgMusic()) {
        row->SetSelected(true);
        row->SetState(State::Playing);
        return;
    }
    loadRoutine = StartRoutine(AsyncLoadSong(row->itemID));
}

Routine DialogMusicSelectionController::AsyncLoadSong(std::string id) {
    co_await WaitFrame{};
    MusicSelectItem* row = _selectMusicSelecItem;
    if (!row) {
        co_return;
    }
    if (id == GlobalConstant::DEFAULT_MUSIC_ID) {
        row->SetState(State::Playing);
        SoundManager::PlayDefaultBackgroundMusic();
        co_return;
    }
    row->SetState(State::Loading);
    auto clip = SoundManager::LoadSong(id);
    if (!clip) {
        Log::Error(clip.error());
        row->SetState(State::Normal);
        co_return;
    }
    row->SetState(State::Playing);
    SoundManager::PlayBackgroundMusic(*clip, id);
    Log::Info("playing song " + id);
}

void DialogMusicSelectionController::OnStopButtonClicked(MusicSelectItem* /*row*/) {
    if (loadRoutine) {
        StopRoutine(loadRoutine);
        loadRoutine = 0;
    }
    SoundManager::StopBackgroundMusic();
    if (_selectMusicSelecItem) {
        _selectMusicSelecItem->SetState(State::Normal);
    }
}

void DialogMusicSelectionController::OnDownloadButtonClicked(MusicSelectItem* row) {
    std::shared_ptr<MusicItemDataList> list = CurrentList();
    if (_downloading || !row || !list || row->itemIndex < 0 ||
        row->itemIndex >= static_cast<int>(list->dataList.size()) || !list->dataList[row->itemIndex]) {
        return;
    }
    const MusicItem& song = *list->dataList[row->itemIndex];
    _workingMusicSelecItem = row;
    row->SetState(State::Downloading);
    StartRoutine(AsyncDownloadMusic(row, song.id, song.url));
}

Routine DialogMusicSelectionController::AsyncDownloadMusic(MusicSelectItem* row, std::string id,
                                                           std::string url) {
    // A song whose id names no file has no address either: the id never chooses a path.
    std::string path = SongFile::PathFor(id);
    if (url.empty() || path.empty()) {
        row->SetState(State::Normal);
        _downloading = false;
        _workingMusicSelecItem = nullptr;
        DialogManager::ShowToast(GlobalConstant::ERROR_SONG_NOT_FOUND, TOAST_SECONDS);
        co_return;
    }
    _downloading = true;
    // The file is replaced only once the whole body has arrived with a success status.
    auto request = co_await WebRequest::GetFile(url, path);
    // A web page or filler answered with 200 is no song: it goes, and the download failed.
    const bool song = request->IsSuccess() && SongFile::LooksLikeMp3(path);
    if (request->IsSuccess() && !song) {
        File::Delete(path);
    }
    if (!song) {
        Log::Error("song " + id + ": " +
                   (request->IsHttpError() ? "HTTP " + std::to_string(request->GetResponseCode())
                    : request->IsSuccess() ? std::string("the answer is not an MP3 file")
                                           : request->GetError()));
        row->SetState(State::Normal);
        DialogManager::ShowToast(GlobalConstant::ERROR_DOWNLOAD_MUSIC_FAILED, TOAST_SECONDS);
    } else {
        row->isDownloaded = true;
        row->SetState(State::Normal); // shows the play button now
        row->SetSelected(false);
    }
    _downloading = false;
    _workingMusicSelecItem = nullptr;
}

void DialogMusicSelectionController::OnDialogHide() {
    GameObject::Destroy(gameObject());
}

void DialogMusicSelectionController::OnDestroy() {
    DialogManager::OnDialogDestroyed(gameObject());
}
