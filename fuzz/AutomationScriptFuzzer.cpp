// Any bytes as an automation script: the parser must fail cleanly or give commands that the runner
// can carry out as they are (argument counts of the shape, whole counts, gesture frames the runner
// can turn into an int and queue).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/host/AutomationScript.h"

namespace {
// Both bounds are inclusive. 3.0 passes and 2.5 fails; NaN fails every comparison, so it is
// rejected too.
bool WholeCount(float value, float low, float high) {
    return value >= low && value <= high && value == std::floor(value);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto script = AutomationScript::Parse(text);
    // A parse error is an accepted outcome for arbitrary bytes; only a script that parses is held
    // to the checks below.
    if (!script) {
        return 0;
    }
    using K = AutomationCommandKind;
    for (const AutomationCommand& command : script.value().commands()) {
        const auto& n = command.numbers;
        // Runs before the count checks because Frames has no finite upper bound, and infinity
        // equals its own floor, so WholeCount would accept it there.
        for (float v : n) {
            if (!std::isfinite(v)) {
                std::abort();
            }
        }
        bool countOk = true;
        switch (command.kind) {
        case K::Frames:
            countOk = n.size() == 1 && WholeCount(n[0], 0, INFINITY);
            break;
        case K::Drag:
        case K::Pinch:
            // The fifth number, a frame count, is optional; the size test comes first so that n[4]
            // is read only when it exists.
            countOk = (n.size() == 4 || n.size() == 5) &&
                      (n.size() == 4 || WholeCount(n[4], 1, AutomationScript::MAX_GESTURE_FRAMES));
            break;
        case K::Wait:
            countOk = n.size() == 1 && n[0] >= 0;
            break;
        case K::Tap:
        case K::Press:
        case K::Release:
            countOk = n.size() == 2;
            break;
        case K::Wheel:
            countOk = n.size() == 3 || n.size() == 4;
            break;
        case K::Resize:
            countOk = n.size() == 2 && WholeCount(n[0], AutomationScript::MIN_SIZE, AutomationScript::MAX_SIZE) &&
                      WholeCount(n[1], AutomationScript::MIN_SIZE, AutomationScript::MAX_SIZE);
            break;
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
            countOk = n.size() == 3 && WholeCount(n[0], 0, AutomationScript::MAX_FINGER_ID);
            break;
        case K::Monkey:
            countOk = n.size() >= 1 && n.size() <= 4 && n[0] > 0;
            break;
        // Kinds not listed must carry no numbers, so a new command with arguments needs its own
        // case or valid scripts will abort here.
        default:
            countOk = n.empty();
            break;
        }
        // Lines count from 1. Aborting is how the fuzzer learns that this input broke a rule.
        if (!countOk || command.line < 1) {
            std::abort();
        }
    }
    return 0;
}
