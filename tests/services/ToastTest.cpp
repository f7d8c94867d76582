#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/Animator.h"
#include "services/DialogLayerBuilder.h"
#include "services/DialogManager.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

class ToastTest : public ServicesSceneTest {
protected:
    void SetUp() override {
        ServicesSceneTest::SetUp();
        manager = BuildDialogLayer(*canvasObject);
        engine.RunFrame();
        // What each drawn frame shows: the "DialogState" of every toast, in tree order.
        engine.AddFrameHook(FramePhase::Draw, [this] {
            std::vector<int> states;
            for (auto& child : canvasObject->children()) {
                if (child->name == "ToastDialog" && !child->IsMarkedForDestroy())
                    states.push_back(
                        child->GetComponent<Animator>()->GetInteger(DialogManager::DIALOG_STATE));
            }
            drawn.push_back(states);
        });
    }

    // Frames drawn (from the first one recorded) in which toast `index` had this state.
    int FramesWith(size_t index, int state) const {
        int frames = 0;
        for (const auto& states : drawn)
            frames += index < states.size() && states[index] == state ? 1 : 0;
        return frames;
    }

    DialogManager* manager = nullptr;
    std::vector<std::vector<int>> drawn;
};

// A toast asked for from a script between frames, a button in the input phase, an update or a
// routine is on screen for the same number of frames.
TEST_F(ToastTest, TwoSecondsAt60FramesASecondShowFor120FramesThenHideForHalfASecond) {
    const std::vector<std::pair<const char*, FramePhase>> callers{
        {"input phase", FramePhase::Input},
        {"before the updates", FramePhase::BeforeUpdate},
        {"late phase", FramePhase::Late},
    };
    for (auto [name, phase] : callers) {
        SCOPED_TRACE(name);
        drawn.clear();
        bool asked = false;
        Engine::HookId hook = engine.AddFrameHook(phase, [&] {
            if (!asked) {
                asked = true;
                DialogManager::ShowToast("Save image successfully!", 2);
            }
        });
        engine.RunFrames(200);
        engine.RemoveFrameHook(hook);
        EXPECT_EQ(FramesWith(0, DialogManager::DIALOG_STATE_SHOW), 120);
        EXPECT_EQ(FramesWith(0, DialogManager::DIALOG_STATE_HIDE), 30);
        EXPECT_EQ(UiFind::FindObject(engine, "ToastDialog", true), nullptr);
    }

    drawn.clear();
    DialogManager::ShowToast("#Tintara has copied into your clipboard!", 1.5f);
    engine.RunFrames(200);
    EXPECT_EQ(FramesWith(0, DialogManager::DIALOG_STATE_SHOW), 90);
    EXPECT_EQ(UiFind::FindObject(engine, "ToastDialog", true), nullptr);
}

TEST_F(ToastTest, TwoToastsASecondApartOverlapForASecondAndLeaveInTheirOrder) {
    DialogManager::ShowToast("first", 2);
    engine.RunFrames(60);
    DialogManager::ShowToast("second", 2);
    engine.RunFrames(60);
    std::vector<GameObject*> toasts;
    for (auto& child : canvasObject->children())
        if (child->name == "ToastDialog")
            toasts.push_back(child.get());
    ASSERT_EQ(toasts.size(), 2u);
    GameObject* second = toasts[1];
    engine.RunFrames(31); // the first has been drawn for 150 frames and is gone after the next
    EXPECT_EQ(UiFind::FindObject(engine, "ToastDialog", true), second);
    engine.RunFrames(60);
    EXPECT_EQ(UiFind::FindObject(engine, "ToastDialog", true), nullptr);
    // Both were shown together for exactly the second between them.
    int together = 0;
    for (const auto& states : drawn)
        together += states.size() == 2 && states[0] == 1 && states[1] == 1 ? 1 : 0;
    EXPECT_EQ(together, 60);
}

TEST_F(ToastTest, ToastsNeitherDimNorBlock) {
    DialogManager::ShowToast("Oops... SONG NOT FOUND ERROR!\nPlease try again later", 2);
    engine.RunFrames(30);
    EXPECT_FALSE(DialogManager::IsDialogVisible());
    GameObject* toast = Named("ToastDialog");
    auto rect = UiFind::ScreenRect(*toast);
    ASSERT_TRUE(rect);
    EXPECT_EQ(events.RaycastTop(rect->center()), nullptr);
    // The toast fits its two lines and stays within the screen.
    EXPECT_GT(rect->height, 2 * 40.0f);
    EXPECT_LE(rect->width, 1080.0f);
}

// Toasts up together stack: the newest at the edge, the older one moved clear of it.
TEST_F(ToastTest, ToastsUpTogetherNeverDrawOverEachOther) {
    DialogManager::ShowToast("Save image successfully!", 2);
    engine.RunFrames(10);
    DialogManager::ShowToast("#Tintara has copied into your clipboard!", 1.5f);
    engine.RunFrames(10);
    std::vector<GameObject*> toasts;
    for (auto& child : canvasObject->children())
        if (child->name == "ToastDialog")
            toasts.push_back(child.get());
    ASSERT_EQ(toasts.size(), 2u);
    auto older = UiFind::ScreenRect(*toasts[0]);
    auto newer = UiFind::ScreenRect(*toasts[1]);
    ASSERT_TRUE(older && newer);
    EXPECT_FALSE(older->Overlaps(*newer)) << "the older toast moved clear of the new one";
}

} // namespace
