#include "engine/scene/SceneManager.h"

#include <cassert>
#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

void SceneManager::RegisterScene(int index, Builder builder) {
    builders[index] = std::move(builder);
}

void SceneManager::LoadScene(int index) {
    if (!HasScene(index)) {
        Log::Error("no scene registered with number " + std::to_string(index));
        return;
    }
    pendingScene = index;
    if (!engine.inFrame) {
        ApplyPendingLoad();
    }
}

void SceneManager::ApplyPendingLoad() {
    if (pendingScene < 0)
        return;
    int index = pendingScene;
    pendingScene = -1;
    const auto start = std::chrono::steady_clock::now();
    engine.DestroyAllRoots(true);
    const auto destroyed = std::chrono::steady_clock::now();
    activeScene = index;
    builders.at(index)(engine);
    const auto ms = [](auto d) {
        return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    };
    Log::Info("scene " + std::to_string(index) + " loaded: " + ms(destroyed - start) + " ms to clear, " +
              ms(std::chrono::steady_clock::now() - destroyed) + " ms to build");
}
