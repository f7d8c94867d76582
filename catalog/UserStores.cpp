#include "catalog/UserStores.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "catalog/GlobalData.h"
#include "catalog/LocalJsonFile.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"

namespace {
using Bom = LocalJsonFile::Bom;

template <typename T> std::shared_ptr<T> LoadOrEmpty(const char* fileName) {
    auto loaded = LocalJsonFile::Load<T>(fileName);
    return loaded ? loaded : std::make_shared<T>();
}

template <typename T> T& LoadedOrFromFile(std::shared_ptr<T>& slot, const char* fileName) {
    if (!slot) {
        slot = LoadOrEmpty<T>(fileName);
    }
    return *slot;
}

// My Arts holds each picture once; the first record of the id is the one.
void EraseFirst(std::vector<std::shared_ptr<GameData>>& list, int itemID) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& g) { return g && g->itemID == itemID; });
    if (it != list.end()) {
        list.erase(it);
    }
}
} // namespace

UserStores::UserStores(std::shared_ptr<GameFinishedDataList>& finishedSet,
                       std::shared_ptr<GameDataList>& myArts, std::shared_ptr<GameDataList>& bonus)
    : finishedSet(finishedSet), myArts(myArts), bonus(bonus) {}

void UserStores::Load() {
    finishedSet = LoadOrEmpty<GameFinishedDataList>(GlobalData::GAME_FINISHED);
    bonus = LoadOrEmpty<GameDataList>(GlobalData::BONUS_FILE);
    myArts = LoadOrEmpty<GameDataList>(GlobalData::MY_ART_FILE);
}

namespace {
bool HasCanvas(int itemID) {
    return File::Exists(LocalJsonFile::PathOf(GameData::GetFinishedWork(itemID)));
}

// The records of the cached picture lists that have one of the wanted ids.
std::vector<std::shared_ptr<GameData>> RecordsFromCaches(std::vector<int> wanted) {
    std::vector<std::shared_ptr<GameData>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Application::persistentDataPath, ec)) {
        const std::string name = entry.path().filename().string();
        if (wanted.empty()) {
            break;
        }
        if (name.rfind("data_", 0) != 0 || name.find('.') != std::string::npos ||
            !entry.is_regular_file(ec)) {
            continue;
        }
        try {
            auto list = JsonRecord::Parse<GameDataList>(
                Util::ReadCompressFile(entry.path().string(), File::MAX_JSON_BYTES));
            if (!list) {
                continue;
            }
            for (const auto& record : list.value().dataList) {
                auto it = record ? std::find(wanted.begin(), wanted.end(), record->itemID) : wanted.end();
                if (it != wanted.end()) {
                    found.push_back(record);
                    wanted.erase(it);
                }
            }
        } catch (const std::exception& e) {
            Log::Error("cannot read " + name + " while mending My Arts: " + e.what());
        }
    }
    return found;
}
} // namespace

void UserStores::Reconcile() {
    auto& ids = FinishedSet().dataList;
    auto& arts = MyArts().dataList;
    auto listed = [&](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    auto inArts = [&](int id) {
        return std::any_of(arts.begin(), arts.end(), [&](const auto& g) { return g && g->itemID == id; });
    };
    bool finishedChanged = false;
    for (const auto& record : arts) {
        if (record && !listed(record->itemID) && HasCanvas(record->itemID)) {
            ids.push_back(record->itemID);
            finishedChanged = true;
        }
    }
    std::vector<int> orphans;
    for (int id : ids) {
        if (!inArts(id) && HasCanvas(id)) {
            orphans.push_back(id);
        }
    }
    bool artsChanged = false;
    for (const auto& record : RecordsFromCaches(orphans)) {
        record->isFinished = true;
        arts.push_back(record); // its place in time is lost; the end keeps the user's order
        artsChanged = true;
    }
    try {
        if (finishedChanged) {
            LocalJsonFile::Save(GlobalData::GAME_FINISHED, FinishedSet(), Bom::Without);
        }
        if (artsChanged) {
            LocalJsonFile::Save(GlobalData::MY_ART_FILE, MyArts(), Bom::With);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("cannot write the mended lists of works: ") + e.what());
    }
}

void UserStores::CacheNewWork(const std::shared_ptr<GameData>& gameData) {
    if (!gameData) {
        return;
    }
    CacheNewMyArt(gameData);
    CacheNewGame(*gameData);
}

GameFinishedDataList& UserStores::FinishedSet() {
    return LoadedOrFromFile(finishedSet, GlobalData::GAME_FINISHED);
}

GameDataList& UserStores::MyArts() {
    return LoadedOrFromFile(myArts, GlobalData::MY_ART_FILE);
}

GameDataList& UserStores::Bonus() {
    return LoadedOrFromFile(bonus, GlobalData::BONUS_FILE);
}

void UserStores::CacheNewGame(const GameData& gameData) {
    auto& set = FinishedSet();
    auto& ids = set.dataList;
    if (std::find(ids.begin(), ids.end(), gameData.itemID) != ids.end()) {
        return;
    }
    ids.push_back(gameData.itemID);
    LocalJsonFile::Save(GlobalData::GAME_FINISHED, set, Bom::Without);
}

void UserStores::RemoveFromFinished(const GameData& gameData) {
    auto& set = FinishedSet();
    auto& ids = set.dataList;
    auto it = std::find(ids.begin(), ids.end(), gameData.itemID);
    if (it == ids.end()) {
        return;
    }
    ids.erase(it);
    if (!ids.empty()) {
        LocalJsonFile::Save(GlobalData::GAME_FINISHED, set, Bom::Without);
        return;
    }
    try {
        File::Delete(LocalJsonFile::PathOf(GlobalData::GAME_FINISHED));
    } catch (const std::exception& e) {
        Log::Error(std::string("cannot delete the empty finished set: ") + e.what());
    }
}

bool UserStores::IsGameFinished(int itemID) const {
    if (!finishedSet) {
        return false;
    }
    const auto& ids = finishedSet->dataList;
    return std::find(ids.begin(), ids.end(), itemID) != ids.end();
}

void UserStores::CacheNewMyArt(const std::shared_ptr<GameData>& gameData) {
    if (!gameData) {
        return;
    }
    auto& arts = MyArts();
    EraseFirst(arts.dataList, gameData->itemID);
    arts.dataList.insert(arts.dataList.begin(), gameData);
    LocalJsonFile::Save(GlobalData::MY_ART_FILE, arts, Bom::With);
}

void UserStores::RemoveFromMyArt(const GameData& gameData) {
    auto& arts = MyArts();
    EraseFirst(arts.dataList, gameData.itemID);
    LocalJsonFile::Save(GlobalData::MY_ART_FILE, arts, Bom::With);
}

void UserStores::SaveLocalBonus() {
    // Never loaded: writing an empty list here would drop the saved bonus pictures.
    LocalJsonFile::Save(GlobalData::BONUS_FILE, Bonus(), Bom::With);
}
