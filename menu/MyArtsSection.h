// The My Arts section's list: the user's works that pass the current filter (unfinished or
// finished), shown below the section's header, with the empty-state panel while none passes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "catalog/GameData.h"
#include "engine/routine/Routine.h"

class GameObject;
class VerticalListViewController;

class MyArtsSection {
public:
    static constexpr float BIND_DELAY = 0.15f; // s, lets the filter button's press show first

    // The works that passed the last filter; the owner's `listActiveMyArt`.
    explicit MyArtsSection(std::vector<std::shared_ptr<GameData>>& listActiveMyArt)
        : records(listActiveMyArt) {}

    VerticalListViewController* list = nullptr;
    GameObject* empty = nullptr; // shown while the filter matches nothing
    int topPadding = 0;          // layout units above the first row: the header's height

    // Every work of GlobalData's My Arts, in its order, that is not a month header and whose
    // finished mark equals isFinished.
    void Filter(bool isFinished);
    // Fills the list with the filtered works from its top.
    void Show();
    // Waits for the button's press to show, filters, and fills the list while `stillShown` says the
    // section is still on screen.
    Routine AsyncBind(bool filterFinished, std::function<bool()> stillShown);
    // Deletes the large files (work, map, line art, region list) of the works after the first
    // `keptWhole`; their thumbnails and records stay, and a failed delete is only logged.
    static void TrimOldWorks(size_t keptWhole);
    // The empty state follows the filter while the section is shown.
    void ShowEmptyState(bool sectionShown);

private:
    std::vector<std::shared_ptr<GameData>>& records;
};
