#include "app/ToolScenes.h"

#include "app/GeneratorScene.h"
#include "app/TestCompressionScene.h"
#include "app/TestGameScene.h"
#include "app/TestScene.h"
#include "engine/scene/Engine.h"
#include "view/GestureTestScene.h"

bool ToolScenes::IsToolScene(const std::string& name) {
    for (const char* known : NAMES) {
        if (name == known)
            return true;
    }
    return false;
}

bool ToolScenes::Register(Engine& engine, const std::string& name, const PlatformServices* platform) {
    if (name == "gestures") {
        engine.sceneManager.RegisterScene(0, [](Engine& e) { BuildGestureTestScene(e); });
    } else if (name == "test") {
        engine.sceneManager.RegisterScene(0, [](Engine& e) { BuildTestScene(e); });
    } else if (name == "test-game") {
        engine.sceneManager.RegisterScene(0, [](Engine& e) { BuildTestGameScene(e); });
    } else if (name == "test-compression") {
        engine.sceneManager.RegisterScene(0, [](Engine& e) { BuildTestCompressionScene(e); });
    } else if (name == "generator") {
        engine.sceneManager.RegisterScene(0, [platform](Engine& e) { BuildGeneratorScene(e, platform); });
    } else {
        return false;
    }
    return true;
}
