#include "menu/MyArtsSection.h"

#include <exception>
#include <string>

#include "catalog/GameDataList.h"
#include "catalog/GlobalData.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "menu/VerticalListViewController.h"

void MyArtsSection::Filter(bool isFinished) {
    records.clear();
    if (!GlobalData::myArtDataList) {
        return;
    }
    for (const auto& record : GlobalData::myArtDataList->dataList) {
        if (record && record->itemKind != GameData::ITEM_KIND_MONTH && record->isFinished == isFinished) {
            records.push_back(record);
        }
    }
}

void MyArtsSection::Show() {
    if (list) {
        list->PrepareListGameData(records, topPadding);
    }
}

Routine MyArtsSection::AsyncBind(bool filterFinished, std::function<bool()> stillShown) {
    co_await WaitSeconds(BIND_DELAY);
    Filter(filterFinished);
    // The user may have left My Arts during the wait; the list is another section's now.
    if (stillShown && !stillShown()) {
        co_return;
    }
    if (list) {
        list->DisableScrollHanlder();
        list->Clean();
        list->PrepareListGameData(records, topPadding);
        list->EnableScrollHanlder();
    }
    ShowEmptyState(true);
}

void MyArtsSection::ShowEmptyState(bool sectionShown) {
    if (empty) {
        empty->SetActive(sectionShown && records.empty());
    }
}

void MyArtsSection::TrimOldWorks(size_t keptWhole) {
    if (!GlobalData::myArtDataList) {
        return;
    }
    const auto& works = GlobalData::myArtDataList->dataList;
    for (size_t i = keptWhole; i < works.size(); ++i) {
        if (!works[i]) {
            continue;
        }
        const int id = works[i]->itemID;
        for (const std::string& name : {GameData::GetFinishedWork(id), GameData::GetMapUrl(id),
                                        GameData::GetImageUrl(id), GameData::GetPieceUrl(id)}) {
            try {
                File::Delete(File::Combine(Application::persistentDataPath, name));
            } catch (const std::exception& e) {
                Log::Error("old work " + name + " stays: " + e.what());
            }
        }
    }
}
