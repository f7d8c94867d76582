// The main menu's achievements: the panel that slides in from the right with one row per
// achievement, and the alert that comes down from the top when a level is reached, stays a while
// and goes back up. Slides run one at a time, as routines of the owner's runner.
#pragma once

#include <functional>

#include "catalog/AchievementBinding.h"
#include "catalog/AchievementItem.h"
#include "catalog/AchievementLevel.h"
#include "engine/core/Vector3.h"
#include "engine/routine/BusyCounter.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/routine/RoutineSlot.h"

class GameObject;
class Image;
class RectTransform;
class Text;

class AchievementPanel {
public:
    static constexpr float PANEL_SLIDE_SECONDS = 0.1f;
    static constexpr float ALERT_SLIDE_SECONDS = 0.5f;
    static constexpr float ALERT_MARGIN = 80;       // layout units the alert comes below the top inset
    static constexpr float ACHIEVEMENT_OPEN_X = 10; // the panel is open while its local x is below this

    // The routines run on the owner's runner.
    explicit AchievementPanel(RoutineRunner& runner) : runner(runner) {}
    // Scene parts.
    RectTransform* area = nullptr; // the screen's rectangle; the panel is made as large
    RectTransform* panel = nullptr;
    RectTransform* listContent = nullptr; // the rows are its children
    RectTransform* alertPanel = nullptr;
    Text* alertText = nullptr;
    Image* alertImage = nullptr;
    // One achievement row showing the binding's values.
    std::function<GameObject*(GameObject& parent, const AchievementItem& item,
                              const AchievementBinding& binding)>
        rowTemplate;
    float topInset = 0; // layout units of the unsafe top band
    // A bar the alert must not cover (the category tabs): when the alert's place would overlap it
    // while it is shown, the alert comes down below it instead.
    RectTransform* keepClear = nullptr;
    static constexpr float KEEP_CLEAR_GAP = 16; // layout units between that bar and the alert
    // The owner's settings, read when the alert has stayed its time.
    std::function<float()> showDuration = [] { return 5.0f; }; // s
    std::function<bool()> autoHide = [] { return true; };

    // Rows for GlobalData's achievements, each loading its picture.
    void Fill();
    // Fills the panel and slides it in.
    void Open();
    bool IsOpen() const;
    // The panel slides in (made as large as `area`) or out; a slide waits for the one running.
    Routine AsyncShow();
    Routine AsyncHide();
    bool IsMoving() const { return sliding.IsBusy(); }

    // Starts the alert, unless one is showing.
    void ShowAlert(const AchievementItem& item, const AchievementLevel& level);
    Routine AsyncShowAlert(AchievementItem item, AchievementLevel level);
    Routine AsyncHideAlert();
    // Stops the alert coming down and sends it back up.
    void PutAlertAway();
    bool IsAlertBusy() const;
    // Shows the alert for the first level reached and not alerted yet (remembered in the settings
    // store, so once per level across scenes). False when the alert was busy or none is due.
    bool CheckAlerts();

    // Moves the panel in a straight line, whole frames from the frame time at the start, so the
    // last frame lands on the target.
    static Routine AsyncMovePanel(RectTransform* panel, Vector3 targetPosition, float duration);

private:
    // How far the alert comes down: the inset, its height and the margin, and further when that
    // would leave it over the bar to keep clear.
    float AlertDrop() const;
    // While the alert stays down: moves it toward that place.
    void KeepBarClear();

    RoutineRunner& runner;
    BusyCounter sliding;         // the panel slides; the next slide waits for it
    RoutineSlot alert{runner};   // the alert's slide down, stay and slide up, or its way back
    bool alertOut = false;       // the alert has left its resting place and not come back yet
    Vector3 alertHiddenPosition; // where the alert rests above the top edge
};
