#include "coloring/scene/RateUsSchedule.h"

#include <algorithm>

#include "engine/storage/PlayerPrefs.h"

bool RateUsSchedule::Advance(int& totalFinishedGame, const std::vector<int>& listGameFinishedDelay) {
    totalFinishedGame += 1;
    if (listGameFinishedDelay.empty())
        return false;
    int last = static_cast<int>(listGameFinishedDelay.size()) - 1;
    int k = std::clamp(PlayerPrefs::GetInt(CURRENT_DELAY_FINISHED, 0), 0, last);
    int d = listGameFinishedDelay[static_cast<size_t>(k)];
    // A zero or negative delay has no meaning; it must not divide.
    if (d < 1)
        return false;
    totalFinishedGame %= d;
    if (totalFinishedGame != 0)
        return false;
    if (k < last) {
        PlayerPrefs::SetInt(CURRENT_DELAY_FINISHED, k + 1);
        PlayerPrefs::Save();
    }
    return true;
}
