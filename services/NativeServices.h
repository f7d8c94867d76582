// Asks the phone's side of the app, once per app start, for a notification that repeats every day
// at a fixed time, and keeps the installation id in the settings store. One instance for the run.
#pragma once

#include <string>

#include "engine/scene/SingleInstance.h"

class NotificationBridge;

class NativeServices : public SingleInstance<NativeServices> {
public:
    // Settings-store key of the installation id.
    static constexpr const char* NOTIFICATION_ID = "notification_id";

    // Deployment values.
    std::string actionDayNotify; // the action name attached to the daily notification
    int hour = 19;               // local time of the notification
    int minute = 0;
    std::string notifyTitle;
    std::string notifyContent;

    // The platform's bridge (not owned); none: the request fails as on a platform without it.
    NotificationBridge* bridge = nullptr;

    void Start() override;

    // A new random (version 4) GUID in its 36-character text form, lower-case hex in groups of
    // 8-4-4-4-12, from the system's random source.
    static std::string NewGuid();
    // The id under NOTIFICATION_ID, made and stored first when missing or empty. Whatever else is
    // stored there is kept as it is.
    static std::string EnsureInstallationId();
};
