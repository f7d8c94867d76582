// The layout pass of a canvas: sizes are gathered bottom-up and handed out top-down, first for
// widths and then for heights, so text wraps at its final width before its height is asked.
#pragma once

class GameObject;

class LayoutRebuilder {
public:
    static void Rebuild(GameObject& root);
};
