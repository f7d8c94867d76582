#include "services/NativeServices.h"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/NotificationBridge.h"
#include "engine/storage/PlayerPrefs.h"

namespace {
// getrandom draws from the kernel's pool; random_device stands in where the call is refused.
void FillRandom(std::array<uint8_t, 16>& bytes) {
    size_t filled = 0;
    while (filled < bytes.size()) {
        ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (n <= 0)
            break;
        filled += static_cast<size_t>(n);
    }
    if (filled == bytes.size())
        return;
    std::random_device device;
    for (auto& byte : bytes)
        byte = static_cast<uint8_t>(device());
}
} // namespace

std::string NativeServices::NewGuid() {
    std::array<uint8_t, 16> bytes{};
    FillRandom(bytes);
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4: random
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80); // the standard variant
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += HEX[bytes[i] >> 4];
        text += HEX[bytes[i] & 0x0f];
    }
    return text;
}

std::string NativeServices::EnsureInstallationId() {
    std::string id = PlayerPrefs::GetString(NOTIFICATION_ID);
    if (id.empty()) {
        id = NewGuid();
        PlayerPrefs::SetString(NOTIFICATION_ID, id);
        Log::Info("installation id made: " + id);
    }
    return id;
}

void NativeServices::Start() {
    if (IsDuplicate())
        return;
    EnsureInstallationId();
    DailyNotification notification{actionDayNotify, hour, minute, notifyTitle, notifyContent};
    Status status = bridge ? bridge->ScheduleDailyNotification(notification)
                           : Status(Error{"no notification bridge on this platform"});
    if (!status)
        Log::Error(status.error());
}
