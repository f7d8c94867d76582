#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalog/GlobalData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "services/DialogLayerBuilder.h"
#include "services/DialogManager.h"
#include "services/DialogMusicSelectionController.h"
#include "services/ErrorDialogController.h"
#include "services/MusicSelectItem.h"
#include "services/ProgressDialog.h"
#include "services/SettingsController.h"
#include "services/SoundManager.h"
#include "services/ToastDialogController.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/services/ServicesTestSupport.h"
#include "view/GlobalConstant.h"

namespace {

using State = MusicSelectItem::MusicSelectItemState;

const std::string SONG = std::string(TINTARA_SOURCE_DIR) + "/assets/music/default_bg.mp3";
const std::string DIALOG = "DialogMusicSelection";

struct Song {
    std::string id;
    std::string url; // "" for a song without an address
};

class MusicSelectionDialogTest : public ServicesSceneTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AudioSystem::Open(AudioDriver::Dummy)); }
    static void TearDownTestSuite() { AudioSystem::Close(); }

    void SetUp() override {
        ServicesSceneTest::SetUp();
        // The app's data folder sits one level down, so a path that climbs out of it stays inside
        // the test's folder and can be looked for.
        std::filesystem::create_directories(root.Path("data"));
        Application::persistentDataPath = root.Path("data");
        std::filesystem::create_directories(root.Path("server"));
        PlayerPrefs::Reload();
        GlobalData::musicDataList = nullptr;
        DialogMusicSelectionController::musicListUrl = "";
        Log::SetSink([this](Log::Level, const std::string& line) { lines.push_back(line); });
        manager = BuildDialogLayer(*canvasObject);
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        SoundManager::StopBackgroundMusic();
        GlobalData::musicDataList = nullptr;
        DialogMusicSelectionController::musicListUrl = "";
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Reload();
    }

    // The sound manager as the first scene makes it, with the packaged song as the built-in one.
    void StartSound() {
        auto* sound = engine.CreateRoot("SoundManager")->AddComponent<SoundManager>();
        auto clip = AudioClip::LoadFromFile(SONG, AudioClipLoadType::Streaming);
        ASSERT_TRUE(clip);
        sound->defaultBgMusic = *clip;
        engine.RunFrame();
    }

    // A song file on the "server".
    std::string ServedSong(const std::string& name) {
        std::filesystem::copy_file(SONG, root.Path("server/" + name),
                                   std::filesystem::copy_options::overwrite_existing);
        return WebRequest::FileUrl(root.Path("server/" + name));
    }
    static std::string ListJson(const std::vector<Song>& songs) {
        OrderedJson list = OrderedJson::object();
        list["dataList"] = OrderedJson::array();
        for (const Song& s : songs) {
            OrderedJson song{{"id", s.id}, {"title", "Title of " + s.id}, {"subTitle", ""}};
            if (!s.url.empty())
                song["url"] = s.url;
            list["dataList"].push_back(song);
        }
        return list.dump();
    }
    void SetList(const std::vector<Song>& songs) {
        auto list = JsonReader::Parse<MusicItemDataList>(ListJson(songs));
        ASSERT_TRUE(list);
        GlobalData::musicDataList = std::make_shared<MusicItemDataList>(*list);
    }

    // Frames with the network pumped, as the app's loop runs them.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            WebRequest::PumpAll();
            engine.RunFrame();
        }
    }
    DialogMusicSelectionController* Open() {
        DialogManager::ShowMusicSelectionDialog(false);
        Frames(30); // the rows are built, the pop-in and the scroll are over
        GameObject* dialog = UiFind::FindObject(engine, DIALOG);
        return dialog ? dialog->GetComponent<DialogMusicSelectionController>() : nullptr;
    }
    static std::string RowPath(int index, const std::string& part) {
        return DIALOG + "/scrollRect/content/MusicSelectItem" + std::to_string(index) + "/" + part;
    }
    static bool Shown(const Button* button) { return button->gameObject()->activeSelf(); }
    static bool RadioIs(const MusicSelectItem& row, size_t image) {
        return row.buttonApply->gameObject()->GetComponent<Image>()->sprite == row.radioSpriteList[image];
    }
    std::vector<std::string> ToastTexts() const {
        std::vector<std::string> texts;
        for (auto& child : canvasObject->children())
            if (auto* toast = child->GetComponent<ToastDialogController>();
                toast && !child->IsMarkedForDestroy())
                texts.push_back(toast->lbTitle->text);
        return texts;
    }
    std::set<std::string> FilesUnder(const std::string& folder) const {
        std::set<std::string> files;
        for (auto& entry : std::filesystem::recursive_directory_iterator(folder))
            files.insert(entry.path().string());
        return files;
    }
    bool Logged(const std::string& text) const {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    TempFolder root;
    DialogManager* manager = nullptr;
    std::vector<std::string> lines;
};

TEST_F(MusicSelectionDialogTest, FirstStartDownloadsTheListAndPlaysTheBuiltInSongAsChosen) {
    File::WriteAllText(root.Path("server/music.json"),
                       ListJson({{"default_bg", ""}, {"song-a", ServedSong("a.mp3")}}));
    DialogMusicSelectionController::musicListUrl = WebRequest::FileUrl(root.Path("server/music.json"));
    StartSound();
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(GlobalData::musicDataList);
    ASSERT_EQ(dialog->GetItems().size(), 2u);
    EXPECT_FALSE(manager->progressDialog->IsLoading());

    MusicSelectItem& builtIn = *dialog->GetItems()[0];
    MusicSelectItem& other = *dialog->GetItems()[1];
    EXPECT_EQ(builtIn.lblName->text, "Title of default_bg");
    EXPECT_TRUE(builtIn.isDownloaded);
    EXPECT_TRUE(Shown(builtIn.buttonStop)); // playing
    EXPECT_FALSE(Shown(builtIn.buttonPlay));
    EXPECT_FALSE(Shown(builtIn.buttonDownload));
    EXPECT_EQ(builtIn.GetState(), State::Playing);
    EXPECT_TRUE(RadioIs(builtIn, MusicSelectItem::RADIO_CHOSEN));
    EXPECT_EQ(dialog->GetSelectedItem(), &builtIn);
    EXPECT_TRUE(SoundManager::IsPlayingBgMusic());
    EXPECT_EQ(SoundManager::GetCurrentBGMusicID(), "default_bg");

    EXPECT_FALSE(other.isDownloaded);
    EXPECT_TRUE(Shown(other.buttonDownload));
    EXPECT_FALSE(Shown(other.buttonPlay));
    EXPECT_FALSE(Shown(other.buttonStop));
    EXPECT_TRUE(RadioIs(other, MusicSelectItem::RADIO_UNAVAILABLE));
    EXPECT_FALSE(other.buttonApply->interactable);
}

TEST_F(MusicSelectionDialogTest, AFailedListDownloadOffersRetryAndTheRetryBuildsTheList) {
    const std::string listPath = root.Path("server/music.json");
    DialogMusicSelectionController::musicListUrl = WebRequest::FileUrl(listPath);
    struct Case {
        const char* name;
        bool writeBody;
        const char* body;
    };
    const Case cases[] = {{"no answer", false, ""}, {"an error page", true, "<html>502</html>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(listPath);
        if (c.writeBody)
            File::WriteAllText(listPath, c.body);
        auto* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->GetItems().empty());
        EXPECT_EQ(manager->GetTopDialog(), manager->errorDialog->gameObject());
        EXPECT_EQ(manager->errorDialog->lbMessage->text, GlobalConstant::ERROR_LOAD_GAME_DATA);
        EXPECT_EQ(manager->errorDialog->lbAction->text, "Retry");
        EXPECT_FALSE(GlobalData::musicDataList);

        File::WriteAllText(listPath, ListJson({{"default_bg", ""}, {"song-a", ""}, {"song-b", ""}}));
        Tap("ErrorDialog/btnRetry");
        Frames(30);
        EXPECT_EQ(dialog->GetItems().size(), 3u);
        EXPECT_TRUE(dialog->IsInitialized());
        EXPECT_EQ(manager->GetTopDialog(), dialog->gameObject());
        DialogManager::HandleBack();
        Frames(30);
        GlobalData::musicDataList = nullptr;
    }
}

TEST_F(MusicSelectionDialogTest, RowsStackDownTheContentAndTheChosenRowIsScrolledIntoView) {
    struct Case {
        int songs;
        int chosen;
    };
    // The list area is 1104 units high: five rows fit, eight scroll as far as the end.
    const Case cases[] = {{1, 0}, {5, 4}, {8, 7}, {8, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.songs) + " songs");
        std::vector<Song> songs;
        for (int i = 0; i < c.songs; ++i)
            songs.push_back({"song-" + std::to_string(i), ""});
        SetList(songs);
        PlayerPrefs::SetString(GlobalConstant::CURRENT_MUSIC_ID_KEY, songs[c.chosen].id);
        auto* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->GetItems().size(), static_cast<size_t>(c.songs));
        float height = dialog->contentTransform->rect().height;
        EXPECT_GE(height, c.songs * 200 + (c.songs - 1) * 20);
        for (int i = 0; i < c.songs; ++i) {
            auto* rect = dialog->GetItems()[i]->gameObject()->GetComponent<RectTransform>();
            EXPECT_EQ(rect->anchoredPosition.y, -220.0f * i);
            EXPECT_EQ(rect->rect().height, 200);
            EXPECT_EQ(dialog->GetItems()[i]->itemIndex, i);
        }
        EXPECT_TRUE(dialog->scrollRect->enabled());
        EXPECT_TRUE(dialog->scrollRect->vertical);
        float view = dialog->scrollRect->viewRect()->rect().height;
        float expected = std::min(220.0f * c.chosen, std::max(height - view, 0.0f));
        EXPECT_NEAR(dialog->contentTransform->anchoredPosition.y, expected, 1);
        if (c.songs == 5) {
            EXPECT_GE(height, 1080);
        }
        DialogManager::HandleBack();
        Frames(30);
    }
}

TEST_F(MusicSelectionDialogTest, RadioOfThePlayingSongDoesNothingAndAfterStopPlayPlaysItAgain) {
    std::filesystem::copy_file(SONG, root.Path("data/song-a.mp3"));
    SetList({{"default_bg", ""}, {"song-a", ""}});
    PlayerPrefs::SetString(GlobalConstant::CURRENT_MUSIC_ID_KEY, "song-a");
    StartSound();
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    MusicSelectItem& row = *dialog->GetItems()[1];
    ASSERT_EQ(row.GetState(), State::Playing);
    ASSERT_TRUE(SoundManager::IsPlayingBgMusic());
    ASSERT_EQ(SoundManager::GetCurrentBGMusicID(), "song-a");
    auto playing = SoundManager::instance->backgroundMusic->clip;

    Tap(RowPath(1, "buttonApply"));
    Frames(3);
    EXPECT_EQ(SoundManager::instance->backgroundMusic->clip, playing); // not reloaded
    EXPECT_TRUE(SoundManager::IsPlayingBgMusic());
    EXPECT_EQ(row.GetState(), State::Playing);
    EXPECT_TRUE(row.IsSelected());

    Tap(RowPath(1, "buttonStop"));
    EXPECT_FALSE(SoundManager::IsPlayingBgMusic());
    EXPECT_EQ(row.GetState(), State::Normal);
    EXPECT_TRUE(Shown(row.buttonPlay));
    EXPECT_FALSE(Shown(row.buttonStop));

    Tap(RowPath(1, "buttonPlay"));
    Frames(3);
    EXPECT_TRUE(SoundManager::IsPlayingBgMusic());
    EXPECT_EQ(SoundManager::GetCurrentBGMusicID(), "song-a");
    EXPECT_EQ(row.GetState(), State::Playing);

    // Choosing another song moves the mark and the stored choice.
    Tap(RowPath(0, "buttonPlay"));
    Frames(3);
    EXPECT_EQ(SoundManager::GetCurrentBGMusicID(), "default_bg");
    EXPECT_EQ(dialog->GetItems()[0]->GetState(), State::Playing);
    EXPECT_EQ(row.GetState(), State::Normal);
    EXPECT_FALSE(row.IsSelected());
    EXPECT_TRUE(RadioIs(row, MusicSelectItem::RADIO_FREE));
    EXPECT_EQ(PlayerPrefs::GetString(GlobalConstant::CURRENT_MUSIC_ID_KEY), "default_bg");
}

TEST_F(MusicSelectionDialogTest, OpeningWithMusicOffSelectsTheChosenRowWithoutPlaying) {
    std::filesystem::copy_file(SONG, root.Path("data/song-a.mp3"));
    SetList({{"default_bg", ""}, {"song-a", ""}});
    PlayerPrefs::SetString(GlobalConstant::CURRENT_MUSIC_ID_KEY, "song-a");
    PlayerPrefs::SetInt(SettingsController::SETTING_ENABLE_MUSIC, 0);
    StartSound();
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    MusicSelectItem& row = *dialog->GetItems()[1];
    EXPECT_EQ(dialog->GetSelectedItem(), &row);
    EXPECT_TRUE(row.IsSelected());
    EXPECT_TRUE(RadioIs(row, MusicSelectItem::RADIO_CHOSEN));
    EXPECT_EQ(row.GetState(), State::Normal);
    EXPECT_TRUE(Shown(row.buttonPlay));
    EXPECT_FALSE(SoundManager::IsPlayingBgMusic());
}

TEST_F(MusicSelectionDialogTest, OneDownloadAtATimeAndTheSongIsNotPlayedWhenItArrives) {
    SetList({{"default_bg", ""}, {"song-a", ServedSong("a.mp3")}, {"song-b", ServedSong("b.mp3")}});
    StartSound();
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    MusicSelectItem& a = *dialog->GetItems()[1];
    MusicSelectItem& b = *dialog->GetItems()[2];

    Tap(RowPath(1, "buttonDownload")); // no network pump until both taps are in
    EXPECT_EQ(a.GetState(), State::Downloading);
    EXPECT_EQ(a.txtInfo->text, "LOADING\n...");
    EXPECT_TRUE(a.txtInfo->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(a.buttonDownload));
    EXPECT_TRUE(dialog->IsDownloading());
    dialog->OnDownloadButtonClicked(&b);
    EXPECT_EQ(b.GetState(), State::Normal);

    Frames(10);
    EXPECT_FALSE(dialog->IsDownloading());
    EXPECT_EQ(File::ReadAllBytes(root.Path("data/song-a.mp3")), File::ReadAllBytes(SONG));
    EXPECT_FALSE(File::Exists(root.Path("data/song-b.mp3")));
    EXPECT_TRUE(a.isDownloaded);
    EXPECT_EQ(a.GetState(), State::Normal);
    EXPECT_TRUE(Shown(a.buttonPlay));
    EXPECT_FALSE(Shown(a.buttonDownload));
    EXPECT_FALSE(a.txtInfo->gameObject()->activeSelf());
    EXPECT_TRUE(a.buttonApply->interactable);
    EXPECT_TRUE(RadioIs(a, MusicSelectItem::RADIO_FREE));
    EXPECT_EQ(SoundManager::GetCurrentBGMusicID(), "default_bg");

    // Once it is over the next one may start.
    Tap(RowPath(2, "buttonDownload"));
    Frames(10);
    EXPECT_TRUE(b.isDownloaded);
    EXPECT_TRUE(File::Exists(root.Path("data/song-b.mp3")));
}

TEST_F(MusicSelectionDialogTest,
       ADownloadThatCannotHappenShowsAToastWritesNothingAndLeavesTheRowDownloadable) {
    struct Case {
        const char* name;
        Song song;
        const char* toast;
    };
    const std::string missing = WebRequest::FileUrl(root.Path("server/missing.mp3"));
    const Case cases[] = {
        {"no address", {"song-a", ""}, GlobalConstant::ERROR_SONG_NOT_FOUND},
        {"no answer", {"song-a", missing}, GlobalConstant::ERROR_DOWNLOAD_MUSIC_FAILED},
        // An id that would climb out of the data folder names no file, whatever its address.
        {"hostile id", {"../prefs", ServedSong("a.mp3")}, GlobalConstant::ERROR_SONG_NOT_FOUND},
        {"separator in the id", {"x/y", ServedSong("a.mp3")}, GlobalConstant::ERROR_SONG_NOT_FOUND},
    };
    StartSound();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetList({{"default_bg", ""}, c.song});
        auto before = FilesUnder(root.path);
        auto* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        MusicSelectItem& row = *dialog->GetItems()[1];
        EXPECT_TRUE(Shown(row.buttonDownload));
        Tap(RowPath(1, "buttonDownload"));
        Frames(10);
        EXPECT_EQ(ToastTexts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(row.GetState(), State::Normal);
        EXPECT_FALSE(row.isDownloaded);
        EXPECT_TRUE(Shown(row.buttonDownload));
        EXPECT_FALSE(row.txtInfo->gameObject()->activeSelf());
        EXPECT_FALSE(dialog->IsDownloading());
        PlayerPrefs::Save();
        auto after = FilesUnder(root.path);
        after.erase(root.Path("data/prefs.json"));
        before.erase(root.Path("data/prefs.json"));
        EXPECT_EQ(after, before);
        DialogManager::HandleBack();
        Frames(200); // the toast goes too
    }
}

TEST_F(MusicSelectionDialogTest, ClosingTheDialogEndsItsDownload) {
    SetList({{"default_bg", ""}, {"song-a", ServedSong("a.mp3")}});
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Tap(RowPath(1, "buttonDownload"));
    ASSERT_TRUE(dialog->IsDownloading());
    DialogManager::HandleBack();
    engine.RunFrames(30); // hidden and destroyed before the transfer makes progress
    ASSERT_EQ(UiFind::FindObject(engine, DIALOG, true), nullptr);
    Frames(10);
    EXPECT_EQ(WebRequest::GetActiveCount(), 0);
    EXPECT_FALSE(File::Exists(root.Path("data/song-a.mp3")));
}

TEST_F(MusicSelectionDialogTest, WithoutAListAddressTheBuiltInSongIsTheList) {
    StartSound();
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetItems().size(), 1u);
    EXPECT_EQ(dialog->GetItems()[0]->itemID, "default_bg");
    EXPECT_TRUE(dialog->GetItems()[0]->isDownloaded);
    EXPECT_EQ(manager->GetTopDialog(), dialog->gameObject());
    EXPECT_FALSE(GlobalData::musicDataList);
}

} // namespace
