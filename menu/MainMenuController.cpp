// Start-up, catalog loading and the return from the coloring scene.
#include "menu/MainMenuController.h"

void MainMenuController::Awake() {
    instance = this;
}
void MainMenuController::Start() {}
void MainMenuController::Update() {}
void MainMenuController::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}
Routine MainMenuController::AsyncStartGame() {
    co_return;
}
void MainMenuController::LoadAdConfig() {}
Routine MainMenuController::AsyncLoadAdConfig() {
    co_return;
}
Routine MainMenuController::AsyncLoadGameData() {
    co_return;
}
void MainMenuController::OnRetryLoadAd() {}
void MainMenuController::OnRetryLoadGameData() {}
void MainMenuController::ProcessTopPages(PageItemDataList&) {}
void MainMenuController::FilterDaily(std::vector<std::shared_ptr<GameData>>&) {}
void MainMenuController::LoadGameDataForCategory(const std::shared_ptr<Category>&) {}
Routine MainMenuController::AsyncLoadGameDataForCategory(std::shared_ptr<Category>) {
    co_return;
}
Routine MainMenuController::AsyncLoadDailyItem() {
    co_return;
}
void MainMenuController::TrimOldWorks() {}
Routine MainMenuController::AsyncReloadGame() {
    co_return;
}
Routine MainMenuController::AsyncStartAtItemIndex() {
    co_return;
}
Routine MainMenuController::AsyncActiveBottomMenuAtIndex(int) {
    co_return;
}
Routine MainMenuController::AsyncDrawWorkOnGameStart(int, int) {
    co_return;
}
Routine MainMenuController::AsyncSafeArea() {
    co_return;
}
void MainMenuController::AddGameData(const std::shared_ptr<GameData>&) {}
int MainMenuController::LibraryTopPadding() const {
    return 0;
}
void MainMenuController::ShowError(const char*, void (MainMenuController::*)()) {}
