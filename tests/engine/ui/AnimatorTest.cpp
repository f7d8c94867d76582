#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Animator.h"

namespace {

class AnimatorTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        animator = canvasObject->CreateChild("Dialog")->AddComponent<Animator>();
        // A dialog: "DialogState" 1 shows it over 0.1 s, 2 hides it over 0.1 s.
        animator->AddState("Idle", 0, nullptr);
        animator->AddState("Show", 0.1f, [this](float t) { alpha = t; });
        animator->AddState("Hide", 0.1f, [this](float t) { alpha = 1 - t; });
        animator->SetDefaultState("Idle");
        animator->AddTransition("*", "Show",
                                [](const Animator& a) { return a.GetInteger("DialogState") == 1; });
        animator->AddTransition("*", "Hide",
                                [](const Animator& a) { return a.GetInteger("DialogState") == 2; });
        animator->AddStateEndListener("Show", [this] { log.push_back("shown"); });
        animator->AddStateEndListener("Hide", [this] { log.push_back("hidden"); });
    }
    Animator* animator = nullptr;
    float alpha = 0;
    std::vector<std::string> log;
};

TEST_F(AnimatorTest, ParameterChangesPlayStatesAndEndsCallBackOnce) {
    engine.RunFrames(3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    animator->SetInteger("DialogState", 1);
    engine.RunFrame();
    EXPECT_EQ(animator->GetCurrentStateName(), "Show");
    EXPECT_FLOAT_EQ(alpha, 0);
    engine.RunFrames(5);
    EXPECT_TRUE(log.empty());
    engine.RunFrame(); // 6 frames of 1/60 s make 0.1 s
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"shown"}));
    engine.RunFrames(10); // the parameter still says 1: the state holds, no second callback
    EXPECT_EQ(log, (std::vector<std::string>{"shown"}));

    animator->SetInteger("DialogState", 2);
    engine.RunFrames(4); // entered at t = 0, then three of six steps
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    animator->SetInteger("DialogState", 1); // interrupted: show starts over
    engine.RunFrames(7);
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "shown"}));
}

TEST_F(AnimatorTest, PlayRestartsAndEventsFireAtTheirTimes) {
    int pressed = 0;
    std::vector<float> seen;
    animator->AddState("ButtonAnimation", 0.05f, [&](float t) { seen.push_back(t); });
    animator->AddStateEvent("ButtonAnimation", 0, [&] { ++pressed; });
    animator->AddStateEvent("ButtonAnimation", 0.5f, [&] { log.push_back("middle"); });
    animator->AddStateEndListener("ButtonAnimation", [&] { log.push_back("end"); });
    EXPECT_FALSE(animator->Play("Missing"));
    ASSERT_TRUE(animator->Play("ButtonAnimation"));
    engine.RunFrames(4); // the step that entered it holds t = 0, then 3 steps of 1/60 s
    EXPECT_EQ(pressed, 1);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen.front(), 0);
    EXPECT_FLOAT_EQ(seen.back(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "end"}));
    animator->Play("ButtonAnimation");
    engine.RunFrames(4);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "end", "middle", "end"}));
}

TEST_F(AnimatorTest, EndListenerMayDestroyItsObject) {
    GameObject* dialog = animator->gameObject();
    animator->AddStateEndListener("Hide", [dialog] { GameObject::Destroy(dialog); });
    animator->Play("Hide");
    engine.RunFrames(8);
    EXPECT_EQ(engine.Find("Canvas/Dialog"), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"hidden"}));
}

} // namespace
