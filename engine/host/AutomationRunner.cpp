#include "engine/host/AutomationRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/FrameStats.h"
#include "engine/host/LayoutCheck.h"
#include "engine/platform/WindowCoordinates.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/storage/File.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFind.h"

namespace {

const std::string* TextOf(const GameObject* object) {
    auto* text = object->GetComponent<Text>();
    return text ? &text->text : nullptr;
}

nlohmann::ordered_json DumpObject(const GameObject& object, int frameHeight) {
    nlohmann::ordered_json node;
    node["name"] = object.name;
    node["active"] = object.activeSelf();
    node["activeInHierarchy"] = object.activeInHierarchy();
    if (auto* rt = object.GetComponent<RectTransform>()) {
        Rect r = rt->GetScreenRect();
        Rect w = WindowCoordinates::ToWindow(r, static_cast<float>(frameHeight));
        node["rect"] = {w.x, w.y, w.width, w.height};
    }
    if (const std::string* text = TextOf(&object))
        node["text"] = *text;
    // What the opacity groups above make of it: faded out (alpha 0) is not seen, and a group that
    // is not interactable takes no taps, though the object is active.
    if (float alpha = CanvasGroup::GroupAlpha(&object); alpha < 1)
        node["alpha"] = alpha;
    if (!CanvasGroup::GroupsAllowInteraction(&object))
        node["interactable"] = false;
    if (!object.children().empty()) {
        auto children = nlohmann::ordered_json::array();
        for (auto& child : object.children()) {
            if (!child->IsMarkedForDestroy())
                children.push_back(DumpObject(*child, frameHeight));
        }
        node["children"] = children;
    }
    return node;
}

} // namespace

AutomationRunner::AutomationRunner(Engine& engine, Backend& backend, AutomationScript script,
                                   std::string outFolder, std::string scriptName)
    : engine(engine), backend(backend), script(std::move(script)), outFolder(std::move(outFolder)),
      scriptName(std::move(scriptName)) {}

std::string AutomationRunner::DumpTree(const Engine& engine, int frameWidth, int frameHeight) {
    nlohmann::ordered_json out;
    out["width"] = frameWidth;
    out["height"] = frameHeight;
    auto roots = nlohmann::ordered_json::array();
    for (auto& root : engine.roots()) {
        if (!root->IsMarkedForDestroy())
            roots.push_back(DumpObject(*root, frameHeight));
    }
    out["roots"] = roots;
    return out.dump(2) + "\n";
}

void AutomationRunner::Fail(const AutomationCommand& command, const std::string& why) {
    failure = scriptName + ":" + std::to_string(command.line) + ": " + command.source + ": " + why;
    Log::Error(failure);
    finished = true;
    engine.RequestQuit();
}

GameObject* AutomationRunner::FindActiveOrFail(const AutomationCommand& command) {
    GameObject* object = UiFind::FindObject(engine, command.name);
    if (!object)
        Fail(command,
             UiFind::FindObject(engine, command.name, true) ? "object is not active" : "no such object");
    return object;
}

std::string AutomationRunner::OutputPath(const AutomationCommand& command) {
    namespace fs = std::filesystem;
    // Outputs stay inside the output folder whatever the script says.
    fs::path name(command.name);
    bool escapes = name.is_absolute() || !name.has_filename();
    for (const auto& part : name)
        escapes = escapes || part == "..";
    if (escapes) {
        Fail(command, "file must stay inside the output folder");
        return {};
    }
    std::error_code ec;
    fs::path root(outFolder.empty() ? "." : outFolder);
    fs::create_directories(root, ec);
    fs::path realRoot = fs::canonical(root, ec);
    if (ec) {
        Fail(command, "cannot use the output folder " + root.string() + ": " + ec.message());
        return {};
    }
    auto inside = [&](const fs::path& real) {
        auto [rootEnd, realIt] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
        return rootEnd == realRoot.end();
    };
    // Folder by folder, each resolved before anything is created in it, so a link planted inside
    // the output folder cannot lead a write (or a new folder) anywhere else.
    fs::path folder = realRoot;
    for (const fs::path& part : name.parent_path()) {
        if (part == "." || part.empty())
            continue;
        fs::path next = folder / part;
        if (!fs::exists(fs::symlink_status(next, ec)))
            fs::create_directory(next, ec);
        next = fs::canonical(next, ec);
        if (ec || !inside(next) || !fs::is_directory(next)) {
            Fail(command, "file must stay inside the output folder");
            return {};
        }
        folder = next;
    }
    fs::path full = folder / name.filename();
    if (fs::is_symlink(fs::symlink_status(full, ec))) {
        // Read by hand: a link to a file that does not exist yet is resolved too.
        fs::path target = fs::read_symlink(full, ec);
        if (!ec)
            target = fs::weakly_canonical(target.is_absolute() ? target : folder / target, ec);
        if (ec || !inside(target)) {
            Fail(command, "file must stay inside the output folder");
            return {};
        }
        full = target;
    }
    return full.string();
}

bool AutomationRunner::WaitIsOver(const AutomationCommand& command) {
    if (command.kind == AutomationCommandKind::WaitFile)
        return OutputExists(command);
    GameObject* object = UiFind::FindObject(engine, command.name);
    if (command.kind == AutomationCommandKind::WaitShown) {
        // A dialog or panel can be active while its opacity group keeps it faded out and untouchable,
        // and an image waiting for its picture (a thumbnail still decoding) is active but not drawn.
        if (!object || CanvasGroup::GroupAlpha(object) <= 0 || !CanvasGroup::GroupsAllowInteraction(object))
            return false;
        const Graphic* graphic = object->GetComponent<Graphic>();
        return !graphic || graphic->enabled();
    }
    return object != nullptr;
}

bool AutomationRunner::OutputExists(const AutomationCommand& command) {
    std::string path = OutputPath(command);
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

bool AutomationRunner::WriteOutput(const AutomationCommand& command, const std::string& text) {
    std::string path = OutputPath(command);
    if (path.empty())
        return false;
    try {
        File::WriteAllText(path, text);
        written.push_back(path);
    } catch (const std::exception& e) {
        Fail(command, e.what());
        return false;
    }
    return true;
}

void AutomationRunner::PressAt(Vector2 at) {
    backend.QueueInput({PointerAction::Move, 0, at, 0, 0});
    backend.QueueInput({PointerAction::Down, 0, at, 0, 0});
}

void AutomationRunner::TapAt(Vector2 at) {
    PressAt(at);
    gesture.push_back({{PointerAction::Up, 0, at, 0, 0}});
}

void AutomationRunner::Step() {
    if (finished)
        return;
    if (!gesture.empty()) {
        for (const PointerInput& input : gesture.front())
            backend.QueueInput(input);
        gesture.pop_front();
        return;
    }
    if (framesLeft > 0 && --framesLeft > 0)
        return;
    if (waitUntil >= 0) {
        if (Time::time < waitUntil)
            return;
        waitUntil = -1;
    }
    if (waitingFor) {
        if (!WaitIsOver(*waitingFor)) {
            if (std::chrono::steady_clock::now() < waitForDeadline)
                return;
            const char* what = waitingFor->kind == AutomationCommandKind::WaitFile    ? "no such file"
                               : waitingFor->kind == AutomationCommandKind::WaitShown ? "still not shown"
                                                                                      : "still not active";
            Fail(*waitingFor,
                 std::string(what) + " after " + std::to_string(AutomationScript::WAIT_FOR_SECONDS) + " s");
            return;
        }
        waitingFor.reset();
    }
    if (monkey && StepMonkey())
        return;
    while (next < script.commands().size()) {
        const AutomationCommand& command = script.commands()[next];
        // A screenshot shows the frame as the script had it: what follows waits for that frame's draw.
        if (!shots.empty() && command.kind != AutomationCommandKind::Screenshot)
            return;
        ++next;
        if (!Run(command) || finished)
            return;
    }
    finished = true;
    if (quitAtEnd)
        engine.RequestQuit();
}

bool AutomationRunner::Run(const AutomationCommand& command) {
    using K = AutomationCommandKind;
    // Positions and lengths come in window points; the frame may have more pixels per point.
    std::vector<float> n = command.numbers;
    auto toPixels = [&n, k = backend.GetPixelsPerPoint()](size_t first, size_t last) {
        for (size_t i = first; i <= last && i < n.size(); ++i)
            n[i] *= k;
    };
    switch (command.kind) {
    case K::Tap:
    case K::Press:
    case K::Release:
    case K::Wheel:
        toPixels(0, 1);
        break;
    case K::Drag:
    case K::Pinch:
        toPixels(0, 3);
        break;
    case K::TouchDown:
    case K::TouchMove:
    case K::TouchUp:
        toPixels(1, 2);
        break;
    default:
        break;
    }
    auto lerp = [](Vector2 a, Vector2 b, float t) {
        return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    switch (command.kind) {
    case K::Wait:
        if (Time::GetClock() == Time::Clock::Virtual) {
            framesLeft = std::lround(n[0] / Time::FIXED_STEP);
            return framesLeft == 0;
        }
        waitUntil = Time::time + n[0];
        return false;
    case K::Frames:
        framesLeft = std::lround(n[0]);
        return framesLeft == 0;
    case K::WaitFor:
    case K::WaitShown:
    case K::WaitFile:
        if (WaitIsOver(command))
            return true;
        if (finished) // a file name that leaves the output folder
            return false;
        waitingFor = command;
        waitForDeadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(AutomationScript::WAIT_FOR_SECONDS);
        return false;
    case K::Tap:
        TapAt({n[0], n[1]});
        return false;
    case K::Press:
        PressAt({n[0], n[1]});
        return false;
    case K::Release:
        backend.QueueInput({PointerAction::Up, 0, {n[0], n[1]}, 0, 0});
        return false;
    case K::Drag: {
        Vector2 from{n[0], n[1]};
        Vector2 to{n[2], n[3]};
        int frames = n.size() > 4 ? static_cast<int>(n[4]) : AutomationScript::DEFAULT_GESTURE_FRAMES;
        PressAt(from);
        for (int i = 1; i <= frames; ++i) {
            gesture.push_back(
                {{PointerAction::Move, 0, lerp(from, to, static_cast<float>(i) / frames), 0, 0}});
        }
        gesture.push_back({{PointerAction::Up, 0, to, 0, 0}});
        return false;
    }
    case K::Pinch: {
        // Two touch fingers on a horizontal line through the centre; the mouse keeps finger 0.
        Vector2 centre{n[0], n[1]};
        int frames = n.size() > 4 ? static_cast<int>(n[4]) : AutomationScript::DEFAULT_GESTURE_FRAMES;
        auto at = [&](float distance, int side) { return Vector2{centre.x + side * distance / 2, centre.y}; };
        backend.QueueInput({PointerAction::Down, 1, at(n[2], -1), 0, 0});
        backend.QueueInput({PointerAction::Down, 2, at(n[2], 1), 0, 0});
        for (int i = 1; i <= frames; ++i) {
            float d = n[2] + (n[3] - n[2]) * static_cast<float>(i) / frames;
            gesture.push_back(
                {{PointerAction::Move, 1, at(d, -1), 0, 0}, {PointerAction::Move, 2, at(d, 1), 0, 0}});
        }
        gesture.push_back(
            {{PointerAction::Up, 1, at(n[3], -1), 0, 0}, {PointerAction::Up, 2, at(n[3], 1), 0, 0}});
        return false;
    }
    case K::Wheel:
        backend.QueueInput({PointerAction::Move, 0, {n[0], n[1]}, 0, 0});
        backend.QueueInput({PointerAction::Wheel, 0, {n[0], n[1]}, 0, n[2], n.size() > 3 ? n[3] : 0});
        return false;
    case K::TouchDown:
    case K::TouchMove:
    case K::TouchUp: {
        // Queued for this frame; scripts put "frames N" between the steps of a gesture, and can
        // put several fingers into one frame.
        PointerAction action = command.kind == K::TouchDown   ? PointerAction::Down
                               : command.kind == K::TouchMove ? PointerAction::Move
                                                              : PointerAction::Up;
        backend.QueueInput({action, static_cast<int>(n[0]), {n[1], n[2]}, 0, 0});
        return true;
    }
    case K::Click: {
        GameObject* object = FindActiveOrFail(command);
        if (!object)
            return false;
        auto* rt = object->GetComponent<RectTransform>();
        if (!rt) {
            Fail(command, "object has no rectangle to click");
            return false;
        }
        float height = static_cast<float>(backend.GetHeight());
        TapAt(WindowCoordinates::ToWindow(rt->GetScreenRect().center(), height));
        return false;
    }
    case K::ClickIf: {
        GameObject* object = UiFind::FindObject(engine, command.name);
        auto* rt = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!rt)
            return true;
        TapAt(WindowCoordinates::ToWindow(rt->GetScreenRect().center(),
                                          static_cast<float>(backend.GetHeight())));
        return false;
    }
    case K::Monkey: {
        Monkey::Limits limits;
        if (n.size() > 2 && n[2] > 0)
            limits.maxFrameMs = n[2];
        if (n.size() > 3 && n[3] > 0)
            limits.maxRssMb = n[3];
        monkey = std::make_unique<Monkey>(n.size() > 1 ? static_cast<uint32_t>(n[1]) : 1u, n[0], limits);
        monkeyCommand = command;
        monkeyFrames = frameStats ? frameStats->GetFrameCount() : 0;
        return false;
    }
    case K::ExpectActive:
        return FindActiveOrFail(command) != nullptr;
    case K::ExpectText: {
        GameObject* object = UiFind::FindObject(engine, command.name);
        if (!object)
            object = UiFind::FindObject(engine, command.name, true);
        const std::string* text = object ? TextOf(object) : nullptr;
        if (!object) {
            Fail(command, "no such object");
        } else if (!text) {
            Fail(command, "object has no text");
        } else if (*text != command.text) {
            Fail(command, "text is \"" + *text + "\"");
        } else {
            return true;
        }
        return false;
    }
    case K::Screenshot: {
        std::string path = OutputPath(command);
        if (path.empty())
            return false;
        shots.push_back(path);
        return true;
    }
    case K::Dump:
        return WriteOutput(command, DumpTree(engine, backend.GetWidth(), backend.GetHeight()));
    case K::Key:
        backend.QueueKey({command.key, command.control, command.shift});
        return false;
    case K::Type:
        backend.QueueKey(KeyInput::Typed(command.text));
        return false;
    case K::Stats:
    case K::StatsReset:
        if (!frameStats) {
            Fail(command, "no frame statistics in this run");
            return false;
        }
        if (command.kind == K::StatsReset) {
            frameStats->Reset();
            return true;
        }
        return WriteOutput(command, FrameStats::ToJson(frameStats->Summarize()));
    case K::DeepLink:
        if (!onDeepLink || !onDeepLink(command.name)) {
            Fail(command, onDeepLink ? "the link was refused" : "this run receives no links");
            return false;
        }
        return true;
    case K::Pause:
        engine.SendApplicationPause(true);
        return true;
    case K::Resume:
        engine.SendApplicationPause(false);
        return true;
    case K::Quit:
        finished = true;
        engine.RequestQuit();
        return false;
    case K::Resize:
        if (!backend.Resize(static_cast<int>(n[0]), static_cast<int>(n[1]))) {
            Fail(command, "the size cannot be had");
            return false;
        }
        // The host lays the scene out at the new size in the frame that follows.
        return false;
    case K::LayoutCheck: {
        if (!events) {
            Fail(command, "no event system in this run");
            return false;
        }
        std::vector<std::string> faults =
            LayoutCheck::Find(engine, *events, backend.GetWidth(), backend.GetHeight());
        if (faults.empty())
            return true;
        std::string all;
        for (const std::string& fault : faults)
            all += (all.empty() ? "" : "; ") + fault;
        Fail(command, all);
        return false;
    }
    }
    return true;
}

void AutomationRunner::AfterDraw() {
    for (const std::string& path : shots) {
        Status saved = backend.SaveScreenshot(path);
        if (!saved) {
            failure = scriptName + ": screenshot " + path + ": " + saved.error();
            Log::Error(failure);
            finished = true;
            engine.RequestQuit();
            break;
        }
        written.push_back(path);
        Log::Info("screenshot " + path);
    }
    shots.clear();
}

bool AutomationRunner::StepMonkey() {
    std::vector<Vector2> buttons;
    if (events)
        buttons = LayoutCheck::ReachableButtons(engine, *events, backend.GetHeight());
    const double largest = frameStats ? frameStats->LargestSince(monkeyFrames) : 0;
    if (frameStats)
        monkeyFrames = frameStats->GetFrameCount();
    std::string why =
        monkey->Check(buttons, largest, FrameStats::CurrentResidentKb(), Routine::UncaughtCount());
    if (!why.empty()) {
        Fail(*monkeyCommand, why + " after " + std::to_string(monkey->GetActions()) + " actions");
        monkey.reset();
        return true;
    }
    if (monkey->Over()) {
        Log::Info("monkey: " + std::to_string(monkey->GetActions()) + " actions, every check passed");
        monkey.reset();
        return false;
    }
    const AutomationCommand command = monkey->Next(buttons, backend.GetWidth(), backend.GetHeight());
    // Its own input goes through the same steps as a script's.
    Run(command);
    return true;
}
