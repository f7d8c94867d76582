// The developer tool scenes that `--scene NAME` opens instead of the app: the zoom view's gesture
// scene, the region numbers, the color highlight, the compression check and the region texture
// generator. Each is scene 0 of its run.
#pragma once

#include <string>

class Engine;
struct PlatformServices;

struct ToolScenes {
    // The names --scene takes for them, in the order --help lists them.
    static constexpr const char* NAMES[] = {"gestures", "test", "test-game", "test-compression", "generator"};

    static bool IsToolScene(const std::string& name);
    // Registers the named tool scene as scene 0; false for a name that is not one.
    static bool Register(Engine& engine, const std::string& name, const PlatformServices* platform);
};
