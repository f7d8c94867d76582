// A frame's drawing, recorded instead of drawn: the host records each frame, compares it with the
// last one drawn, and draws (replays it on the backend's renderer) only when something differs: a
// moved or recolored widget, a new text, a texture whose pixels were applied again, a clip. So a
// screen at rest costs no drawing, without every widget having to say that it changed. Where the
// backend keeps its last frame, only the part that changed is drawn again (ChangeFrom).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/UiRenderer.h"

class DrawList : public UiRenderer {
public:
    void Clear();
    bool Empty() const { return commands.empty(); }
    // Same commands, textures (by identity and version), vertices, texts and clips.
    bool SameAs(const DrawList& other) const;
    // What differs from an earlier frame, and where. Drawing the whole list again inside area
    // (clipped to it) over the earlier frame's pixels gives this frame's picture.
    struct Change {
        bool any = false;     // something differs
        bool bounded = false; // ...and all of it lies inside area; false: draw the whole frame
        Rect area;            // screen pixels, on whole pixels
    };
    Change ChangeFrom(const DrawList& before) const;
    // Draws the recorded frame; the textures it names must still be alive (the same frame).
    void Replay(UiRenderer& target) const;
    // Draws what can show in area (screen pixels) of the frame, leaving out the commands outside
    // it and those under an opaque fill over all of it; the target keeps to area itself.
    void ReplayPart(UiRenderer& target, Rect area) const;

    void DrawTexture(const Texture2D& texture, Rect source, Rect dest, Color tint) override;
    void DrawTriangles(const Texture2D* texture, const std::vector<UiVertex>& vertices,
                       const std::vector<int>& indices) override;
    void DrawText(const TextRun& run, Rect rect, Color color) override;
    void FillRect(Rect rect, Color color) override;
    void DrawSliced(const Texture2D& texture, Rect source, SpriteBorder border, Rect dest, Color tint,
                    float borderScale, bool fillCenter = true) override;

protected:
    void ApplyClip(const Rect* clip) override;

private:
    enum class Kind : uint8_t { Texture, Triangles, Text, Fill, Sliced, Clip, NoClip };
    struct Command {
        Kind kind;
        const Texture2D* texture = nullptr;
        uint64_t textureId = 0;
        uint64_t textureVersion = 0;
        Rect source;
        Rect dest;
        Color color;
        SpriteBorder border;
        float borderScale = 0;
        bool fillCenter = false;
        uint32_t first = 0; // Triangles: first vertex and index; Text: the run
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
        bool operator==(const Command& other) const;
    };
    Command& Add(Kind kind, const Texture2D* texture);
    // Whole pixels that the command can touch (wider than it draws, never narrower).
    Rect Bounds(const Command& c) const;
    // Command i and the other list's command j, the same with the same vertices, indices (from
    // firstIndex in each list) or text.
    bool SameCommand(size_t i, size_t firstIndex, const DrawList& other, size_t j,
                     size_t otherFirstIndex) const;
    // The command from which a drawing of area starts: the last opaque fill over all of it, or 0.
    size_t CoveredBefore(Rect area) const;
    void Play(UiRenderer& target, const Rect* area) const;
    // Where each command's indices start in indices.
    std::vector<size_t> IndexStarts() const;

    std::vector<Command> commands;
    std::vector<UiVertex> vertices;
    std::vector<int> indices;
    std::vector<TextRun> texts;
};
