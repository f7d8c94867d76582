#include "engine/platform/sdl/DesktopNotificationBridge.h"

#include <cstdio>

#include "engine/core/Log.h"

Status DesktopNotificationBridge::ScheduleDailyNotification(const DailyNotification& notification) {
    lastRequest = notification;
    ++requestCount;
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d", notification.hour, notification.minute);
    Log::Info(std::string("daily notification requested at ") + time + ": " + notification.title);
    return Error{std::string(ANDROID_CLASS) + "." + START_METHOD + ": " + NOT_AVAILABLE};
}

Status DesktopNotificationBridge::CancelDailyNotification() {
    return Error{std::string(ANDROID_CLASS) + "." + CANCEL_METHOD + ": " + NOT_AVAILABLE};
}
