// The developer scene for checking compressed picture files by eye. The component itself does
// nothing: the scene shows the files, their sizes are worked out where the scene is built.
#pragma once

#include "engine/scene/Component.h"

class TestCompression : public Component {};
