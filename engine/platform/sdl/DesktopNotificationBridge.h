// The daily reminder on a desktop, which has no Android side: every request is refused with the
// bridge's "not available" error, as a phone without the app's Android class would answer, and
// recorded so that the app's side of the call can be checked.
#pragma once

#include <optional>

#include "engine/platform/NotificationBridge.h"

class DesktopNotificationBridge : public NotificationBridge {
public:
    static constexpr const char* NOT_AVAILABLE =
        "the daily notification is not available on this platform (no Android side)";

    Status ScheduleDailyNotification(const DailyNotification& notification) override;
    Status CancelDailyNotification() override;

    // The last request and how many came, refused or not.
    const std::optional<DailyNotification>& GetLastRequest() const { return lastRequest; }
    int GetRequestCount() const { return requestCount; }

private:
    std::optional<DailyNotification> lastRequest;
    int requestCount = 0;
};
