// The main menu's sections, category bar, list taps, My Arts, achievements and news.
#include "menu/MainMenuController.h"

void MainMenuController::OnLibraryMenuClicked(GameObject*) {}
void MainMenuController::OnDailyMenuClicked(GameObject*) {}
void MainMenuController::OnMyArtsMenuClicked(GameObject*) {}
void MainMenuController::OnNewsMenuClicked(GameObject*) {}
void MainMenuController::OnSettingsMenuClicked(GameObject*) {}
void MainMenuController::OnMenuItemClicked(GameObject*) {}
void MainMenuController::EnableDisableTopCategory(GameObject*, bool) {}
void MainMenuController::DisplayCanvasGroup(RectTransform*) {}
void MainMenuController::HideCanvasGroup(RectTransform*) {}
GameObject* MainMenuController::GetBottomMenuButton(int) const {
    return nullptr;
}
void MainMenuController::ShowButtonSelected(GameObject*, bool) {}
void MainMenuController::LoadCategoryUI() {}
void MainMenuController::OnCategoryItemClicked(UICategoryItem*) {}
void MainMenuController::SelectCategoryAtIndex(int) {}
void MainMenuController::CenterToCategoryAtIndex(int) {}
void MainMenuController::OnScroll(float) {}
void MainMenuController::OnItemSelected(int, GameObject*) {}
Routine MainMenuController::AsyncPlayGame() {
    co_return;
}
void MainMenuController::PlayGame() {}
void MainMenuController::OnButtonLeftClicked() {}
void MainMenuController::OnButtonRightClicked() {}
void MainMenuController::FilterMyArt(bool) {}
Routine MainMenuController::AsyncBindMyArt(bool) {
    co_return;
}
void MainMenuController::FillAchievementPanel() {}
void MainMenuController::OnButtonAchievementClicked() {}
void MainMenuController::OnButtonBackAchievementClicked() {}
Routine MainMenuController::AsyncShowAchievementPanel() {
    co_return;
}
Routine MainMenuController::AsyncHideAchievementPanel() {
    co_return;
}
bool MainMenuController::IsAchievementPanelOpen() const {
    return false;
}
void MainMenuController::ShowAlertAchievementUnlocked(const AchievementItem&, const AchievementLevel&) {}
Routine MainMenuController::AsyncShowAlertAchievementUnlocked(AchievementItem, AchievementLevel) {
    co_return;
}
Routine MainMenuController::AsyncHideAlertAchievementUnlocked() {
    co_return;
}
void MainMenuController::OnAlertAchievementClicked() {}
Routine MainMenuController::AsyncMovePanel(RectTransform*, Vector3, float) {
    co_return;
}
void MainMenuController::CheckAchievementAlerts() {}
void MainMenuController::LoadNewsCells() {}
Routine MainMenuController::AsyncLoadNewsImage(GameObject*, NewsItem) {
    co_return;
}
