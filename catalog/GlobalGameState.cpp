#include "catalog/GlobalGameState.h"

int GlobalGameState::selectedCategoryIndex = -1;
int GlobalGameState::selectedMenuIndex = -1;
int GlobalGameState::selectedGameItemIndex = -1;
float GlobalGameState::selectedListOffsetY = -1;
int GlobalGameState::selectedMyArtIndex = 1;
bool GlobalGameState::firstTimeLoadData = true;
bool GlobalGameState::requestReplay = false;
bool GlobalGameState::newGameFinished = false;
std::string GlobalGameState::dateOpenGame;
std::shared_ptr<GameData> GlobalGameState::pickedItem;

void GlobalGameState::Reset() {
    selectedCategoryIndex = -1;
    selectedMenuIndex = -1;
    selectedGameItemIndex = -1;
    selectedListOffsetY = -1;
    firstTimeLoadData = true;
    requestReplay = false;
    dateOpenGame.clear();
    pickedItem.reset();
}

void GlobalGameState::RestoreStartValues() {
    Reset();
    selectedMyArtIndex = 1;
    newGameFinished = false;
}
