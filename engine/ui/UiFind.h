// Lookups for automation and tests: objects by name or path, their screen rectangles, and a text
// dump of the widget tree.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Rect.h"

class Engine;
class GameObject;

class UiFind {
public:
    // The first active object, depth first from the roots, whose name is nameOrPath, or whose
    // path ends with it when it holds slashes ("Panel/Button" matches "Canvas/Panel/Button"); an
    // object at exactly that path from a root comes first. With includeInactive, hidden objects
    // count too (so a caller can tell "hidden" from "missing").
    static GameObject* FindObject(const Engine& engine, const std::string& nameOrPath,
                                  bool includeInactive = false);
    // Screen pixels, origin bottom-left; empty for an object without a rectangle.
    static std::optional<Rect> ScreenRect(const GameObject& object);
    // One line per object: indentation by depth, name, active flag, screen rectangle, text.
    static std::string Dump(const Engine& engine);
};
