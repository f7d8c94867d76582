// Start-up writes of local records (achievements, the daily calendar, category caches) fail soft:
// the run goes on from memory. The failures are gathered here so the menu tells the user once.
#pragma once

#include <exception>
#include <string>

class LocalSaveNotice {
public:
    // The text the menu shows, chosen by what failed.
    static constexpr const char* MESSAGE_NO_SPACE = "Not enough space: your pictures cannot be saved";
    static constexpr const char* MESSAGE_CANNOT_WRITE =
        "Cannot write to the app's folder: your pictures cannot be saved";

    // Logs the failure of writing `what` and keeps it for the notice.
    static void Report(const std::string& what, const std::exception& e);
    // The message to show, once per run; empty when nothing failed or it was already taken.
    static std::string TakePending();
    static void Reset();

private:
    static inline bool pending = false;
    static inline bool told = false;
    static inline bool noSpace = false;
};
