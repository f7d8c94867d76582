// Plays an automation script against the running app, one step per frame: scripted pointer input
// goes through the backend like a device's, expectations read the widget tree, screenshots are
// taken from the drawn frame. A failed expectation ends the run with the script line in the error.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/AutomationScript.h"
#include "engine/host/Monkey.h"
#include "engine/platform/Backend.h"

class Engine;
class EventSystem;
class FrameStats;
class GameObject;

class AutomationRunner {
public:
    // outFolder receives screenshots and dumps; it is created when missing. scriptName is used in
    // error messages.
    AutomationRunner(Engine& engine, Backend& backend, AutomationScript script, std::string outFolder,
                     std::string scriptName = "script");

    // Headless runs quit when the script ends; a window stays open for looking at the result.
    bool quitAtEnd = true;
    // Where "deeplink URL" puts its link, as the platform would; false when the link was refused.
    std::function<bool(const std::string& link)> onDeepLink;

    // The host's frame times, for stats and stats-reset; without them those commands fail.
    void SetFrameStats(FrameStats* stats) { frameStats = stats; }
    // What layout-check asks which object a tap reaches; without it the command fails.
    void SetEventSystem(const EventSystem* system) { events = system; }

    // Input phase: runs commands until one needs later frames.
    void Step();
    // After the frame is drawn, before it is shown: takes the screenshots asked for this frame.
    void AfterDraw();

    bool IsFinished() const { return finished; }
    // A screenshot is asked for this frame: the frame must be drawn, not skipped as unchanged.
    bool HasPendingScreenshots() const { return !shots.empty(); }
    bool Failed() const { return !failure.empty(); }
    const std::string& GetFailure() const { return failure; }
    // Files written so far, full paths.
    const std::vector<std::string>& GetWrittenFiles() const { return written; }

    // The widget tree as JSON: names, active flags, screen rectangles (window pixels, origin
    // top-left: the coordinates the script taps), texts, and where its opacity groups make them so,
    // "alpha" below 1 and "interactable": false.
    static std::string DumpTree(const Engine& engine, int frameWidth, int frameHeight);

private:
    void Fail(const AutomationCommand& command, const std::string& why);
    // The command's object when it is active; otherwise fails the command, saying which it was.
    GameObject* FindActiveOrFail(const AutomationCommand& command);
    bool Run(const AutomationCommand& command); // true: go on in this frame
    // One step of a running monkey: checks, then its next input. False once it is over.
    bool StepMonkey();
    void PressAt(Vector2 at); // finger 0 goes down now
    void TapAt(Vector2 at);   // and comes up in the next frame
    // The file's full path, its folder created; empty after failing the command when it would
    // leave the output folder, by its name or through a symbolic link inside it.
    std::string OutputPath(const AutomationCommand& command);
    bool WriteOutput(const AutomationCommand& command, const std::string& text);
    // Whether a wait-for, wait-shown or wait-file has what it waits for.
    bool WaitIsOver(const AutomationCommand& command);
    // Whether the command's file is in the output folder (false after failing a name that leaves it).
    bool OutputExists(const AutomationCommand& command);

    Engine& engine;
    Backend& backend;
    AutomationScript script;
    std::string outFolder;
    std::string scriptName;
    FrameStats* frameStats = nullptr;
    const EventSystem* events = nullptr;
    size_t next = 0;
    long framesLeft = 0;
    float waitUntil = -1;
    std::optional<AutomationCommand> waitingFor; // a wait-for, wait-shown or wait-file still waiting
    std::chrono::steady_clock::time_point waitForDeadline;
    std::deque<std::vector<PointerInput>> gesture; // input of the coming frames, one batch each
    std::vector<std::string> shots;                // screenshots to take after this frame's draw
    std::vector<std::string> written;
    std::string failure;
    bool finished = false;
    // While a monkey command runs: its input stream and the frame count its checks start from.
    std::unique_ptr<Monkey> monkey;
    std::optional<AutomationCommand> monkeyCommand;
    size_t monkeyFrames = 0;
};
