// The pointer's looks: the arrow, the hand over a button, and the tools of a drawing surface.
#pragma once

enum class PointerCursor { Arrow, Hand, Fill, ColorPicker };
