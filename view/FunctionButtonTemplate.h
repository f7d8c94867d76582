// The template of a finish-screen button: a round face with a soft shadow, an icon, a press effect
// (the animator's "FunctionButton" state) and the slide of FunctionButton.
#pragma once

#include <string>

#include "engine/core/Color.h"

class GameObject;

// A button named name under parent, side canvas units across, showing the packaged icon iconName
// in white on face. Its FunctionButton slides distance units over duration seconds.
GameObject* BuildFunctionButton(GameObject* parent, const std::string& name, const std::string& iconName,
                                Color face, float side = 150, int distance = 300, float duration = 0.5f);
