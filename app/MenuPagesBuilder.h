// The main menu's pages over the library: My Arts (its header and empty state), news, the
// achievements panel and its alert; and how they stand in a window of any shape.
#pragma once

#include "view/AdaptiveCanvas.h"

class GameObject;
class MainMenuController;
class RectTransform;
class VerticalLayoutGroup;

// What LayoutMenuPages moves; filled by the builders.
struct MenuPages {
    RectTransform* myArtTitle = nullptr;
    RectTransform* myArtFilter = nullptr;
    RectTransform* myArtTrophy = nullptr;
    RectTransform* newsTitleBand = nullptr;
    RectTransform* newsTitle = nullptr;
    RectTransform* newsList = nullptr;
    RectTransform* achievementPanel = nullptr;
    VerticalLayoutGroup* achievementColumn = nullptr;
    RectTransform* achievementBack = nullptr;
    RectTransform* achievementTitle = nullptr;
};

void BuildEmptyMyArt(GameObject* menu, MainMenuController* controller);
void BuildMyArtTitle(GameObject* menu, MainMenuController* controller, MenuPages& views);
void BuildNewsPanel(GameObject* menu, MainMenuController* controller, MenuPages& views);
void BuildAchievementPanel(GameObject* menu, MainMenuController* controller, MenuPages& views);
void BuildAlert(GameObject* menu, MainMenuController* controller, MenuPages& views);
// Places the pages' columns for the window: a readable width, centered, in landscape.
void LayoutMenuPages(MenuPages& views, const LayoutFrame& frame);
