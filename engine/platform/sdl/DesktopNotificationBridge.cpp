#include "engine/platform/sdl/DesktopNotificationBridge.h"

#include <cstdio>

#include "engine/core/Log.h"

Status DesktopNotificationBridge::ScheduleDailyNotification(const DailyNotification& notification) {
    if (notification.hour < 0 || notification.hour > 23 || notification.minute < 0 ||
        notification.minute > 59) {
        return Error{"no such time of day: " + std::to_string(notification.hour) + ":" +
                     std::to_string(notification.minute)};
    }
    schedule = notification;
    ++scheduleCount;
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", notification.hour, notification.minute);
    Log::Info(std::string("daily notification at ") + time + ": " + notification.title);
    return OkStatus();
}

Status DesktopNotificationBridge::CancelDailyNotification() {
    schedule.reset();
    return OkStatus();
}
