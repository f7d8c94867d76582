// The music selection dialog: a title, the list of songs and a close button. A copy is made for
// each showing and destroys itself when its hide animation ends; a song download still running
// ends with it. Each row plays, stops or downloads its song; the chosen song is remembered.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"

class Button;
class GameObject;
class MusicItemDataList;
class MusicSelectItem;
class RectTransform;
class ScrollRect;

class DialogMusicSelectionController : public Component {
public:
    static constexpr int ITEM_HEIGHT = 200; // layout units of one row
    static constexpr int ITEM_SPACING = 20; // between two rows
    static constexpr float SCROLL_DELAY_SECONDS = 0.1f;
    static constexpr float ERROR_DELAY_SECONDS = 0.3f; // between the progress and the error dialog
    static constexpr float TOAST_SECONDS = 2;
    // The built-in song's row when the deployment names no music list.
    static constexpr const char* DEFAULT_SONG_TITLE = "Default";

    // The music list address, a deployment setting ("musicListUrl" of the deployment config), set
    // by the app before the dialog opens. Empty: no list to download; the built-in song alone.
    static inline std::string musicListUrl;

    // A row template: builds a new row, a MusicSelectItem, as the last child of parent.
    using ItemTemplate = std::function<MusicSelectItem*(GameObject& parent)>;

    Button* btnClose = nullptr;
    ItemTemplate itemTemplate;
    RectTransform* contentTransform = nullptr; // the list's content
    ScrollRect* scrollRect = nullptr;          // the list's scroll view

    // The rows, in list order.
    const std::vector<MusicSelectItem*>& GetItems() const { return musicSelectItemList; }
    MusicSelectItem* GetSelectedItem() const { return _selectMusicSelecItem; }
    bool IsDownloading() const { return _downloading; }
    bool IsInitialized() const { return _initialized; }

    void Start() override;
    void OnDestroy() override;

    // Builds the rows from the music list, downloading the list first when there is none; does
    // nothing once it has succeeded.
    void Initialize();
    // Plays the row's song and makes it the chosen one (the play and the radio button).
    void OnApplyButtonClicked(MusicSelectItem* row);
    void OnDownloadButtonClicked(MusicSelectItem* row);
    void OnStopButtonClicked(MusicSelectItem* row);
    // The error dialog's retry after a failed list download.
    void OnRetryDowloadMusicList();
    // Called by the hide animation at its end.
    void OnDialogHide();

private:
    Routine AsyncScrollTo(MusicSelectItem* row);
    Routine AsyncDownloadMusicList();
    Routine AsyncDownloadMusic(MusicSelectItem* row, std::string id, std::string url);
    Routine AsyncLoadSong(std::string id);
    void PlayItem(MusicSelectItem* row);
    std::shared_ptr<MusicItemDataList> CurrentList() const;

    bool _initialized = false;
    bool _downloading = false;
    MusicSelectItem* _workingMusicSelecItem = nullptr; // the row being downloaded
    MusicSelectItem* _selectMusicSelecItem = nullptr;  // the selected row
    std::vector<MusicSelectItem*> musicSelectItemList;
    std::shared_ptr<MusicItemDataList> builtInList; // shown when the deployment names no music list
    RoutineRunner::Id loadRoutine = 0;
    bool listDownloadRunning = false;
};
