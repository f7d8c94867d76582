// The pointer's look over this object's subtree where no button is nearer: what a click there
// will do (a drawing surface shows its tool). Buttons show the hand of their own accord.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerCursor.h"

class CursorArea final : public Component {
public:
    PointerCursor cursor = PointerCursor::Arrow;
};
