#include "engine/scene/Engine.h"

#include <gtest/gtest.h>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/scene/SingleInstance.h"

namespace {

std::vector<std::string> events;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    void Awake() override { events.push_back(tag + ":awake"); }
    void OnEnable() override { events.push_back(tag + ":enable"); }
    void Start() override { events.push_back(tag + ":start"); }
    void Update() override { events.push_back(tag + ":update"); }
    void OnDisable() override { events.push_back(tag + ":disable"); }
    void OnApplicationPause(bool paused) override { events.push_back(tag + (paused ? ":pause" : ":resume")); }
    void OnDestroy() override { events.push_back(tag + ":destroy"); }
};

struct Service : SingleInstance<Service> {};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
    }
    Engine engine;
};

} // namespace

TEST_F(SceneTest, LifecycleOrderAndUpdatesInCreationOrder) {
    GameObject* root = engine.CreateRoot("root");
    root->AddComponent<Recorder>("a");
    root->CreateChild("child")->AddComponent<Recorder>("b");
    EXPECT_EQ(events, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
    events.clear();
    engine.RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update", "a:update",
                                                "b:update"}));
}

TEST_F(SceneTest, InactiveObjectsAwakeOnFirstActivationAndGetNoUpdates) {
    GameObject* root = engine.CreateRoot("root");
    GameObject* panel = root->CreateChild("panel");
    panel->SetActive(false);
    panel->AddComponent<Recorder>("p");
    engine.RunFrames(1);
    EXPECT_TRUE(events.empty());
    panel->SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"p:awake", "p:enable", "p:start", "p:update"}));
    events.clear();
    root->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"p:disable"}));
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndStopsRoutines) {
    GameObject* root = engine.CreateRoot("root");
    auto* r = root->AddComponent<Recorder>("r");
    int ticks = 0;
    auto loop = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await WaitFrame{};
        }
    };
    r->StartRoutine(loop());
    engine.RunFrames(2);
    EXPECT_EQ(ticks, 3);
    GameObject::Destroy(root);
    EXPECT_EQ(engine.roots().size(), 1u); // still there until the frame ends
    engine.RunFrames(1);
    EXPECT_TRUE(engine.roots().empty());
    EXPECT_EQ(events.back(), "r:destroy");
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(SceneTest, SceneChangeKeepsSurvivorsAndDestroysTheRest) {
    int builtOne = 0;
    engine.sceneManager.RegisterScene(0, [](Engine& e) {
        e.CreateRoot("menu")->AddComponent<Recorder>("menu");
        e.CreateRoot("services")->AddComponent<Service>();
    });
    engine.sceneManager.RegisterScene(1, [&](Engine& e) {
        ++builtOne;
        e.CreateRoot("game")->AddComponent<Recorder>("game");
        e.CreateRoot("services")->AddComponent<Service>(); // the second copy removes itself
    });
    engine.sceneManager.LoadScene(0);
    Service* first = Service::instance;
    ASSERT_NE(first, nullptr);
    engine.RunFrames(1);

    auto* menu = engine.Find("menu")->GetComponent<Recorder>();
    auto changeScene = [&]() -> Routine {
        co_await WaitFrame{};
        menu->engine().sceneManager.LoadScene(1);
    };
    menu->StartRoutine(changeScene());
    engine.RunFrames(2);

    EXPECT_EQ(builtOne, 1);
    EXPECT_EQ(engine.sceneManager.GetActiveSceneIndex(), 1);
    EXPECT_EQ(engine.Find("menu"), nullptr);
    EXPECT_NE(engine.Find("game"), nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(Service::instance, first);
    int services = 0;
    for (auto& root : engine.roots())
        services += root->name == "services";
    EXPECT_EQ(services, 1);
}

TEST_F(SceneTest, PauseReachesEveryComponentAndQuitDestroysAll) {
    engine.CreateRoot("a")->AddComponent<Recorder>("a");
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    EXPECT_EQ(events, (std::vector<std::string>{"a:awake", "a:enable", "a:pause", "a:resume"}));
    engine.Quit();
    EXPECT_TRUE(engine.roots().empty());
    EXPECT_EQ(events.back(), "a:destroy");
}

TEST_F(SceneTest, FindByPathAndReparenting) {
    GameObject* canvas = engine.CreateRoot("Canvas");
    GameObject* panel = canvas->CreateChild("Panel");
    GameObject* button = panel->CreateChild("Button");
    EXPECT_EQ(engine.Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(button->GetPath(), "Canvas/Panel/Button");
    button->SetParent(canvas);
    EXPECT_EQ(engine.Find("Canvas/Button"), button);
    EXPECT_EQ(panel->children().size(), 0u);
    EXPECT_EQ(engine.RunUntil([&] { return Time::frameCount >= 5; }, 100), true);
}

TEST_F(SceneTest, FrameHooksRunInPhaseOrderAndCanBeRemovedFromInsideThemselves) {
    std::vector<std::string> trace;
    engine.AddFrameHook(FramePhase::Draw, [&] { trace.push_back("draw"); });
    Engine::HookId once = 0;
    once = engine.AddFrameHook(FramePhase::Input, [&] {
        trace.push_back("input");
        engine.RemoveFrameHook(once);
    });
    engine.RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "draw", "draw"}));
}

TEST_F(SceneTest, HandlesReadAsGoneOnceTheObjectIsFreedEvenWhenItsPlaceIsReused) {
    GameObject* root = engine.CreateRoot("root");
    GameObject* child = root->CreateChild("child");
    GameObjectHandle object = child;
    ComponentHandle<Recorder> component = child->AddComponent<Recorder>("c");
    ComponentHandle<Recorder> removed = root->AddComponent<Recorder>("r");
    GameObject::Destroy(child);
    GameObject::Destroy(removed.Get());
    // Destruction waits for the end of the frame, and so do the handles.
    EXPECT_EQ(object.Get(), child);
    EXPECT_TRUE(component);
    engine.RunFrames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_EQ(removed.Get(), nullptr);
    EXPECT_EQ(GameObjectHandle(root).Get(), root); // removing a component leaves its object

    // Objects made after the old ones went take their slots; none answers to an old handle.
    std::vector<GameObjectHandle> old;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = root->CreateChild("temp");
        old.push_back(o);
        GameObject::Destroy(o);
        engine.RunFrames(1);
    }
    GameObject* fresh = root->CreateChild("fresh");
    for (const GameObjectHandle& h : old)
        EXPECT_EQ(h.Get(), nullptr);
    EXPECT_EQ(GameObjectHandle(fresh).Get(), fresh);

    // A new object built in the very memory of the old one is still not the old one.
    alignas(GameObject) unsigned char storage[sizeof(GameObject)];
    auto* first = new (storage) GameObject(engine, "first");
    GameObjectHandle firstHandle = first;
    first->~GameObject();
    auto* second = new (storage) GameObject(engine, "second");
    EXPECT_EQ(firstHandle.Get(), nullptr);
    EXPECT_EQ(GameObjectHandle(second).Get(), second);
    second->~GameObject();
}

TEST(Scene, ASceneChangeFreesTheCompositionBuffersLeftIdleAndKeepsTheOnesInUse) {
    Engine engine;
    engine.sceneManager.RegisterScene(0, [](Engine&) {});
    engine.sceneManager.RegisterScene(1, [](Engine&) {});
    engine.sceneManager.LoadScene(0);
    RenderTexture::DropPooledBuffers();
    RenderTexture::WarmPool(64, 64, 2);
    RenderTexture held(32, 32); // a composition still running on a worker
    ASSERT_EQ(RenderTexture::PooledBufferCount(), 3u);
    engine.sceneManager.LoadScene(1);
    EXPECT_EQ(RenderTexture::PooledBufferCount(), 1u);
    EXPECT_TRUE(held.IsCreated());
}
