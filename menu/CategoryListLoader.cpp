/*
 * Appends one category's records to GlobalData::ListGameData and then calls fill, taking them from
 * the local bonus list, a fresh cache file or the network, in that order of choice. Nothing here
 * empties the store, so the caller has to do that before a load. A cache that can't be used falls
 * through to the download, whose body then replaces it.
 */
#include "menu/CategoryListLoader.h"

#include <chrono>
#include <exception>
#include <stdexcept>

#include "catalog/Clock.h"
#include "catalog/GameDataList.h"
#include "catalog/GlobalData.h"
#include "catalog/JsonRecord.h"
#include "catalog/LocalSaveNotice.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "menu/CatalogChain.h"

Routine CategoryListLoader::AsyncLoad(std::shared_ptr<Category> category, std::function<void()> fill,
                                      std::function<void()> failed) {
    if (!category) {
        co_return;
    }

    if (category->bonus) {
        co_await WaitFrame{};
        if (GlobalData::localBonusDataList) {
            // These records are shared with localBonusDataList, so the marks AddGameData sets show
            // there too.
            for (const auto& record : GlobalData::localBonusDataList->dataList) {
                AddGameData(record);
            }
        }
        fill();
        co_return;
    }

    // Age in fractional minutes: at the default of 60, a list 59.5 minutes old is still used and
    // one of exactly 60 is fetched again.
    const auto age =
        std::chrono::duration<double, std::ratio<60>>(Clock::Now() - GlobalData::GetCacheTime(*category));
    const std::string cacheFile = File::Combine(Application::persistentDataPath, category->GetFileName());
    if (age.count() < periodReloadData && File::Exists(cacheFile)) {
        try {
            auto parsed =
                JsonRecord::Parse<GameDataList>(Util::ReadCompressFile(cacheFile, File::MAX_JSON_BYTES));
            if (!parsed.ok()) {
                // Thrown so that a bad parse, an empty list and a failed read all end in the one
                // catch below and go on to the download. Both checks come before the first
                // AddGameData, so a rejected cache adds no records.
                throw std::runtime_error(parsed.error());
            }
            if (parsed.value().dataList.empty()) {
                throw std::runtime_error("no pictures");
            }
            for (const auto& record : parsed.value().dataList) {
                AddGameData(record);
            }
            parsed.value().dataList.clear();
            fill();
            co_return;
        } catch (const std::exception& e) {
            Log::Error("category cache " + category->GetFileName() + ": " + e.what());
        }
    }

    auto request = co_await CatalogChain::GetJson(category->requestUrl);
    if (!request->IsSuccess()) {
        Log::Error("category " + std::to_string(category->categoryID) + ": " + request->GetError());
        fill();
        if (failed) {
            failed();
        }
        co_return;
    }
    // Copied out before the request is released, and kept after parsing because the cache stores
    // the document as received.
    const std::string body = request->GetText();
    request.reset();
    auto parsed = JsonRecord::Parse<GameDataList>(body);
    if (!parsed.ok() || parsed.value().dataList.empty()) {
        Log::Error("category " + std::to_string(category->categoryID) + " has no pictures" +
                   (parsed.ok() ? std::string() : ": " + parsed.error()));
        if (failed) {
            failed();
        }
        co_return;
    }
    for (const auto& record : parsed.value().dataList) {
        AddGameData(record);
    }
    parsed.value().dataList.clear();
    fill();
    try {
        // Only a body that parsed and held records gets here. The file is written before its time
        // is recorded, so a failed write doesn't mark the cache as new; the pictures are already
        // shown by then.
        Util::WriteCompressFile(cacheFile, body);
        GlobalData::CacheNewCategory(*category);
    } catch (const std::exception& e) {
        LocalSaveNotice::Report("the category cache " + category->GetFileName(), e);
    }
}

void CategoryListLoader::AddGameData(const std::shared_ptr<GameData>& gameData) {
    if (!gameData) {
        return;
    }
    // Only ever sets the mark: a record that arrives finished stays finished.
    if (GlobalData::IsGameFinished(gameData->itemID)) {
        gameData->isFinished = true;
    }
    gameData->NormalizeItemKind();
    GlobalData::ListGameData.push_back(gameData);
}
