// When the finish screen asks the user to rate the app: after a number of finished games that
// grows along a list set in the scene; the position in the list is kept in the settings store,
// the count only for the process.
#pragma once

#include <vector>

#include "view/GlobalConstant.h"

struct RateUsSchedule {
    // Settings-store key of the position in the list.
    static constexpr const char* CURRENT_DELAY_FINISHED = GlobalConstant::CURRENT_DELAY_FINISHED;

    // Counts one finished game in totalFinishedGame and says whether the prompt is due now (the
    // stored position then moves on). An empty list or an entry below 1 never prompts.
    static bool Advance(int& totalFinishedGame, const std::vector<int>& listGameFinishedDelay);
};
