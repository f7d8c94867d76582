#include "menu/AchievementPanel.h"

#include <cmath>
#include <string>

#include "catalog/AchievementDataList.h"
#include "catalog/GlobalData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/MenuImageLoader.h"
#include "services/FrameCount.h"

namespace {

// Settings-store key "achievement_alerted_<ItemID>_<LevelID>": that level's unlock alert was shown.
constexpr const char* ACHIEVEMENT_ALERTED_KEY = "achievement_alerted_";
// The alert's cached image, "Achie_Finished_<ItemID>.png".
constexpr const char* ACHIEVEMENT_FINISHED_FILE = "Achie_Finished_";

std::string AlertedKey(const AchievementItem& item, const AchievementLevel& level) {
    return ACHIEVEMENT_ALERTED_KEY + std::to_string(item.ItemID) + "_" + std::to_string(level.LevelID);
}

std::string FinishedImagePath(const AchievementItem& item) {
    return File::Combine(Application::persistentDataPath,
                         ACHIEVEMENT_FINISHED_FILE + std::to_string(item.ItemID) + ".png");
}

} // namespace

void AchievementPanel::Fill() {
    if (!listContent || !rowTemplate) {
        return;
    }
    GameObject& content = *listContent->gameObject();
    for (const auto& row : content.children()) {
        row->SetActive(false); // out of this frame's layout and lookups; destroyed at its end
        GameObject::Destroy(row.get());
    }
    const auto& list = GlobalData::achievementDataList;
    if (!list || !list->achievements) {
        return;
    }
    int index = 0;
    for (const auto& item : *list->achievements) {
        if (!item) {
            continue;
        }
        const AchievementBinding binding = AchievementBinding::Compute(*item);
        GameObject* row = rowTemplate(content, *item, binding);
        if (!row) {
            continue;
        }
        row->name = "Achievement" + std::to_string(index++);
        // The row's picture, when the template gave it one.
        GameObject* thumb = row->Find("imgThumb");
        if (Image* image = thumb ? thumb->GetComponent<Image>() : nullptr;
            image && !binding.imageFile.empty()) {
            // Round, as the badge it sits on: a square picture's corners would show past the disc.
            runner.Start(MenuImageLoader::ShowCachedImage(
                image, File::Combine(Application::persistentDataPath, binding.imageFile), binding.thumbUrl,
                0.5f));
        }
    }
}

void AchievementPanel::Open() {
    if (!panel) {
        return;
    }
    Fill();
    panel->gameObject()->SetActive(true);
    runner.Start(AsyncShow());
}

bool AchievementPanel::IsOpen() const {
    return panel && panel->gameObject()->activeSelf() && panel->localPosition().x < ACHIEVEMENT_OPEN_X;
}

Routine AchievementPanel::AsyncShow() {
    // One slide at a time: two would each move the panel by a whole width.
    co_await WaitUntil{[this] { return !sliding.IsBusy(); }};
    if (!panel || IsOpen()) {
        co_return;
    }
    const BusyCounter::Guard guard = sliding.Hold();
    panel->gameObject()->SetActive(true);
    co_await WaitFrame();
    const Rect size = area ? area->rect() : panel->rect();
    panel->SetSizeWithCurrentAnchors(0, size.width);
    panel->SetSizeWithCurrentAnchors(1, size.height);
    co_await WaitFrame();
    Vector3 p = panel->localPosition();
    co_await AsyncMovePanel(panel, {p.x - size.width - 10, p.y, p.z}, PANEL_SLIDE_SECONDS);
}

Routine AchievementPanel::AsyncHide() {
    co_await WaitUntil{[this] { return !sliding.IsBusy(); }};
    if (!panel || !IsOpen()) {
        co_return;
    }
    const BusyCounter::Guard guard = sliding.Hold();
    co_await WaitFrame();
    const float width = area ? area->rect().width : panel->rect().width;
    Vector3 p = panel->localPosition();
    co_await AsyncMovePanel(panel, {p.x + width + 10, p.y, p.z}, PANEL_SLIDE_SECONDS);
    panel->gameObject()->SetActive(false);
}

bool AchievementPanel::IsAlertBusy() const {
    return alertOut || alert.IsRunning();
}

void AchievementPanel::ShowAlert(const AchievementItem& item, const AchievementLevel& level) {
    // A second alert would start from the first one's lowered place and end below it.
    if (IsAlertBusy()) {
        Log::Info("achievement alert for " + item.Title + " skipped: another one is showing");
        return;
    }
    alert.Start(AsyncShowAlert(item, level));
}

Routine AchievementPanel::AsyncShowAlert(AchievementItem item, AchievementLevel level) {
    if (!alertPanel || alertOut) {
        co_return;
    }
    if (!alertPanel->gameObject()->activeSelf()) {
        alertPanel->gameObject()->SetActive(true);
    }
    alertHiddenPosition = alertPanel->localPosition();
    alertOut = true;
    co_await MenuImageLoader::ShowCachedImage(alertImage, FinishedImagePath(item), item.FinishedThumbUrl, 0.5f);

    if (alertText) {
        alertText->text = level.Title;
    }
    Vector3 down = alertHiddenPosition;
    down.y -= AlertDrop();
    co_await AsyncMovePanel(alertPanel, down, ALERT_SLIDE_SECONDS);
    // The stay, timed as a wait of that many seconds; a list scrolled meanwhile may bring the bar
    // under the alert, which then moves on below it.
    co_await WaitUntil{[this, remaining = showDuration()]() mutable {
        KeepBarClear();
        remaining -= Time::deltaTime;
        return remaining <= 1e-5f;
    }};
    if (autoHide()) {
        co_await AsyncHideAlert();
    }
}

float AchievementPanel::AlertDrop() const {
    const float drop = topInset + alertPanel->rect().height + ALERT_MARGIN;
    if (!keepClear || !keepClear->gameObject()->activeInHierarchy() ||
        CanvasGroup::GroupAlpha(keepClear->gameObject()) <= 0) {
        return drop;
    }
    // On the screen, whichever way its rows run: the alert's place once down, and the bar.
    const float fromNow = alertHiddenPosition.y - drop - alertPanel->localPosition().y;
    const Vector2 unit = alertPanel->LocalToScreenPoint({0, -1}) - alertPanel->LocalToScreenPoint({0, 0});
    const float scale = std::abs(unit.y);
    const Vector2 shift{0, -unit.y * fromNow};
    const Rect alert = alertPanel->GetScreenRect();
    const Rect bar = keepClear->GetScreenRect();
    const float alertLow = alert.yMin() + shift.y, alertHigh = alert.yMax() + shift.y;
    if (scale <= 0 || alertHigh <= bar.yMin() || bar.yMax() <= alertLow) {
        return drop;
    }
    // On past the bar's far edge, and the gap.
    const float beyond = unit.y > 0 ? bar.yMax() - alertLow : alertHigh - bar.yMin();
    return drop + beyond / scale + KEEP_CLEAR_GAP;
}

void AchievementPanel::KeepBarClear() {
    if (!alertPanel) {
        return;
    }
    const float target = alertHiddenPosition.y - AlertDrop();
    Vector3 p = alertPanel->localPosition();
    if (std::abs(p.y - target) > 0.5f) {
        // Most of the way each frame: it follows a bar that moves with the list, without a jump.
        p.y += (target - p.y) * 0.5f;
        alertPanel->SetLocalPosition(p);
    }
}

Routine AchievementPanel::AsyncHideAlert() {
    // Whenever it has left its resting place: a tap during the slide up stops that slide, and this
    // one must finish it, or the banner would hang halfway over the screen.
    if (!alertPanel || !alertOut) {
        co_return;
    }
    // Back to its resting place even when it was tapped halfway down.
    co_await AsyncMovePanel(alertPanel, alertHiddenPosition, ALERT_SLIDE_SECONDS);
    alertPanel->gameObject()->SetActive(false);
    alertOut = false;
}

void AchievementPanel::PutAlertAway() {
    // In the alert's slot: the slide down may still run, and it must not fight the slide up.
    alert.Start(AsyncHideAlert());
}

bool AchievementPanel::CheckAlerts() {
    if (IsAlertBusy() || !alertPanel) {
        return false;
    }
    const auto& list = GlobalData::achievementDataList;
    if (!list || !list->achievements) {
        return false;
    }
    for (const auto& item : *list->achievements) {
        if (!item) {
            continue;
        }
        for (const AchievementLevel& level : item->AchievementLevels) {
            if (level.Finished && !PlayerPrefs::HasKey(AlertedKey(*item, level))) {
                PlayerPrefs::SetInt(AlertedKey(*item, level), 1);
                ShowAlert(*item, level);
                return true;
            }
        }
    }
    return false;
}

Routine AchievementPanel::AsyncMovePanel(RectTransform* panel, Vector3 targetPosition, float duration) {
    if (!panel) {
        co_return;
    }
    const Vector3 start = panel->localPosition();
    const int frames = FrameCount(duration, Time::deltaTime);
    for (int i = 1; i < frames; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(frames);
        panel->SetLocalPosition(start + (targetPosition - start) * f);
        co_await WaitFrame();
    }
    panel->SetLocalPosition(targetPosition);
    co_await WaitFrame();
}
