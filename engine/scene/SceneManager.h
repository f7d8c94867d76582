// Scenes by number: a builder creates the tree; loading destroys the old tree at the end of the
// frame (except objects marked to survive) and then builds the new one.
#pragma once

#include <functional>
#include <map>

class Engine;

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine) : engine(engine) {}

    void RegisterScene(int index, Builder builder);
    bool HasScene(int index) const { return builders.count(index) > 0; }
    // Takes effect at the end of the current frame (or at once between frames via Engine).
    void LoadScene(int index);
    int GetActiveSceneIndex() const { return activeScene; }
    bool HasPendingLoad() const { return pendingScene >= 0; }

private:
    friend class Engine;
    void ApplyPendingLoad();

    Engine& engine;
    std::map<int, Builder> builders;
    int activeScene = -1;
    int pendingScene = -1;
};
