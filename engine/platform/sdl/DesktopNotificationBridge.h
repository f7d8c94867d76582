// The daily reminder on a desktop, which has no Android side: the schedule is recorded (and logged)
// so that the app's side of the call can be seen working.
#pragma once

#include <optional>

#include "engine/platform/NotificationBridge.h"

class DesktopNotificationBridge : public NotificationBridge {
public:
    Status ScheduleDailyNotification(const DailyNotification& notification) override;
    Status CancelDailyNotification() override;

    const std::optional<DailyNotification>& GetSchedule() const { return schedule; }
    int GetScheduleCount() const { return scheduleCount; }

private:
    std::optional<DailyNotification> schedule;
    int scheduleCount = 0;
};
