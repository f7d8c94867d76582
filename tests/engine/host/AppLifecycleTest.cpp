/*
 * Feeds batches of window events to AppLifecycle and compares the pause and focus callbacks that
 * reach a scene component, and the engine's quit flag, with a table of cases. Each case builds its
 * own engine, so no pause state or quit request carries over. The component writes to a string
 * owned by the test body, which is read once all frames are applied.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/AppLifecycle.h"
#include "engine/scene/Engine.h"

namespace {

// Writes down what the engine tells the scene: "P" pause, "R" resume, "F-" focus lost, "F+" regained.
class Listener : public Component {
public:
    explicit Listener(std::string& log) : log(log) {}
    void OnApplicationPause(bool paused) override { log += paused ? "P " : "R "; }
    void OnApplicationFocus(bool focused) override { log += focused ? "F+ " : "F- "; }
    std::string& log;
};

using E = WindowEvent;

struct Case {
    const char* what;
    std::vector<std::vector<WindowEvent>> frames; // one batch of events per frame
    // Marks in call order, each with its trailing space; an empty string means no callback may
    // arrive.
    std::string expected;
    bool quits;
};

TEST(AppLifecycle, MapsTheDesktopsEventsOntoPauseFocusAndQuit) {
    const Case cases[] = {
        {"a close stores, then quits", {{E::CloseRequested}}, "P ", true},
        {"a close with focus lost in the same breath stores once",
         {{E::FocusLost, E::CloseRequested}},
         "P ",
         true},
        {"focus lost keeps the work and stops nothing", {{E::FocusLost}, {E::FocusGained}}, "F- F+ ", false},
        {"minimize pauses, restore resumes",
         {{E::FocusLost, E::Hidden}, {E::Shown, E::FocusGained}},
         "P R F+ ",
         false},
        {"a second hide or show changes nothing",
         {{E::Hidden}, {E::Hidden}, {E::Shown}, {E::Shown}},
         "P R ",
         false},
        {"closing while minimized stores again", {{E::Hidden}, {E::CloseRequested}}, "P P ", true},
        {"nothing after the close",
         {{E::CloseRequested}, {E::Shown, E::FocusLost, E::CloseRequested}},
         "P ",
         true},
        {"repaints and resizes are not lifecycle", {{E::Exposed, E::Resized, E::Activity}}, "", false},
    };
    for (const Case& c : cases) {
        Engine engine;
        std::string log;
        engine.CreateRoot("probe")->AddComponent<Listener>(log);
        AppLifecycle lifecycle(engine);
        // One call per frame, because grouping matters: FocusLost alone logs "F- ", but together
        // with Hidden or CloseRequested only "P ".
        for (const auto& frame : c.frames)
            lifecycle.Apply(frame);
        // An exact match also catches repeated or extra callbacks.
        EXPECT_EQ(log, c.expected) << c.what;
        EXPECT_EQ(engine.IsQuitRequested(), c.quits) << c.what;
    }
}

} // namespace
