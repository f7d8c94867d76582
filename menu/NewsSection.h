// The News section: one cell per bundled entry, each with a link button and a picture that is
// downloaded and decoded off the frame; the downloaded pictures go with the cells.
#pragma once

#include <functional>
#include <vector>

#include "catalog/NewsItem.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

class GameObject;
class RectTransform;
class UrlOpener;

class NewsSection {
public:
    // The picture loads run on the owner's runner.
    explicit NewsSection(RoutineRunner& runner) : runner(runner) {}

    RectTransform* scrollList = nullptr; // the cells (NewsItemDataSource) are its children
    std::function<GameObject*(GameObject& parent, const NewsItem& item)> cellTemplate;
    UrlOpener* urlOpener = nullptr;          // none: links only log
    std::function<void()> onButton;          // the button sound
    std::function<void(bool opened)> onLink; // after a link was tried

    // Cells "News<i>" for the entries, replacing the ones there.
    void LoadCells(const std::vector<NewsItem>& items);
    bool HasCells() const;
    // The cell's picture, when it downloads and decodes; the placeholder stays otherwise.
    static Routine AsyncLoadImage(GameObject* cell, NewsItem newsItem);
    // Frees the downloaded pictures (the scene is leaving).
    void ReleaseImages();

private:
    RoutineRunner& runner;
};
