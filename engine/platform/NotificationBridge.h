// The daily reminder notification. On a phone the scheduling belongs to the Android side of the
// app: a static method of ANDROID_CLASS, called with the current activity and the fields below.
#pragma once

#include <string>

#include "engine/core/Result.h"

struct DailyNotification {
    std::string action; // the action name the Android side attaches to the notification
    int hour = 0;       // 0..23, local time
    int minute = 0;     // 0..59
    std::string title;
    std::string content;
};

class NotificationBridge {
public:
    static constexpr const char* ANDROID_CLASS = "vantrel.nativeservices.Util";
    static constexpr const char* START_METHOD = "StartRepeatDayNotification";
    static constexpr const char* CANCEL_METHOD = "CancelRepeatDayNotification";

    virtual ~NotificationBridge() = default;

    // Schedules the notification to repeat every day, replacing an earlier schedule. An error
    // carries the bridge's message (class or method missing, not on Android).
    virtual Status ScheduleDailyNotification(const DailyNotification& notification) = 0;
    virtual Status CancelDailyNotification() = 0;
};
