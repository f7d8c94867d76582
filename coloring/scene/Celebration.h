// The finish's short celebration: a shower of bright confetti that flutters down over
// the picture, and a few sparkles twinkling on it, for about two seconds; then nothing is left on
// screen. Drawn from plain rounded bits and the palette's four-pointed sparkle, no assets. It plays
// each time its object is shown (the finish panel shows it as `confettiEffect`).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

class GameObject;
class Image;
class RectTransform;

class Celebration : public Component {
public:
    float duration = 2.2f;  // s of the whole celebration
    int confettiCount = 70; // pieces of confetti
    int sparkleCount = 9;   // sparkles over the picture
    uint32_t seed = 0x5eed; // the same burst every time, so screenshots compare

    // A full-screen layer under parent that takes no taps, hidden until shown.
    static Celebration* Build(GameObject& parent);

    void OnEnable() override;
    void Update() override;
    bool IsPlaying() const { return playing; }

private:
    struct Piece {
        Image* image = nullptr;
        Vector2 position;  // layout units from the layer's center
        Vector2 velocity;  // layout units per second
        float flutter = 0; // radians per second of the turning that narrows it
        float phase = 0;
        float delay = 0; // s before it shows
        Vector2 size;
        bool sparkle = false;
    };
    void Spawn();
    void Place(Piece& piece, float t) const;

    std::vector<Piece> pieces;
    float elapsed = 0;
    bool playing = false;
};
