#include "catalog/UserStores.h"

#include <algorithm>
#include <exception>

#include "catalog/GlobalData.h"
#include "catalog/LocalJsonFile.h"
#include "engine/core/Log.h"
#include "engine/storage/File.h"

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
