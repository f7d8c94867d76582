#include "engine/scene/SceneManager.h"

#include <cassert>
#include <string>

#include "engine/core/Heap.h"
#include "engine/core/Log.h"
#include "engine/graphics/RenderTexture.h"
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
    engine.DestroyAllRoots(true);
    // The old scene's pictures leave holes in the heap; they go back once its copies are gone too,
    // with the composition buffers it left idle (picture-sized, a scene's worth of them).
    RenderTexture::DropPooledBuffers();
    Heap::AskRelease();
    activeScene = index;
    builders.at(index)(engine);
}
