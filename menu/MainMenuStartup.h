// The ways into the main menu's library: the start-up chain of a first start (ad settings, then
// the catalog, with an error dialog and its retry where a step fails), the return from a picture
// on the same day (the screen rebuilt from the stores at the section and row the user left), and
// the return on a later day (everything loaded again). It orders the controller's own operations.
#pragma once

#include "engine/routine/Routine.h"

class MainMenuController;

class MainMenuStartup {
public:
    explicit MainMenuStartup(MainMenuController& controller) : menu(controller) {}

    Routine AsyncStartGame();
    void LoadAdConfig();
    Routine AsyncLoadAdConfig();
    Routine AsyncLoadGameData();
    void OnRetryLoadAd();
    void OnRetryLoadGameData();

    Routine AsyncReloadGame();
    Routine AsyncStartAtItemIndex();
    Routine AsyncActiveBottomMenuAtIndex(int itemIndex);

private:
    Routine AsyncFailLoadGameData();

    MainMenuController& menu;
};
