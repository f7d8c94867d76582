// A scene with one canvas (from the widget tests) plus taps on named objects, for the dialog and
// overlay tests.
#pragma once

#include <string>

#include "engine/ui/UiFind.h"
#include "tests/engine/ui/UiTestSupport.h"

class ServicesSceneTest : public UiSceneTest {
protected:
    GameObject* Named(const std::string& nameOrPath) {
        GameObject* object = UiFind::FindObject(engine, nameOrPath);
        EXPECT_NE(object, nullptr) << nameOrPath;
        return object;
    }

    // A press and a release at the middle of the object, a frame each.
    void Tap(const std::string& nameOrPath) {
        GameObject* object = Named(nameOrPath);
        ASSERT_NE(object, nullptr);
        auto rect = UiFind::ScreenRect(*object);
        ASSERT_TRUE(rect);
        Vector2 at = rect->center();
        events.InjectPointerDown(0, at);
        engine.RunFrame();
        events.InjectPointerUp(0, at);
        engine.RunFrame();
    }

    // What a finger at the middle of the screen would touch.
    GameObject* TouchedAtCentre() const {
        return events.RaycastTop({Screen::width / 2.0f, Screen::height / 2.0f});
    }
};
