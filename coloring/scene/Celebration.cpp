#include "coloring/scene/Celebration.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "view/PaletteArt.h"

namespace {

constexpr float GRAVITY = 1400; // layout units per second squared
constexpr float DRAG = 1.4f;    // per second: paper slows in the air
// Bright colors of our own for the paper: coral, amber, lemon, mint, sky, violet, pink.
const Color PAPER[] = {{1.0f, 0.42f, 0.36f, 1}, {1.0f, 0.7f, 0.2f, 1},  {1.0f, 0.88f, 0.3f, 1},
                       {0.35f, 0.85f, 0.6f, 1}, {0.35f, 0.7f, 1.0f, 1}, {0.62f, 0.45f, 1.0f, 1},
                       {1.0f, 0.45f, 0.7f, 1}};

} // namespace

Celebration* Celebration::Build(GameObject& parent) {
    GameObject* layer = parent.CreateChild("confettiEffect");
    layer->AddComponent<RectTransform>()->StretchToParent();
    auto* celebration = layer->AddComponent<Celebration>();
    layer->SetActive(false);
    return celebration;
}

void Celebration::OnEnable() {
    elapsed = 0;
    playing = true;
    if (pieces.empty())
        Spawn();
    std::mt19937 random(seed);
    auto uniform = [&random](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(random);
    };
    Rect area = GetComponent<RectTransform>()->rect();
    float halfWidth = std::max(area.width, 1.0f) / 2;
    float halfHeight = std::max(area.height, 1.0f) / 2;
    for (Piece& piece : pieces) {
        if (piece.sparkle) {
            // Where the picture is: the middle of the screen.
            piece.position = {uniform(-halfWidth * 0.8f, halfWidth * 0.8f),
                              uniform(-halfHeight * 0.2f, halfHeight * 0.5f)};
            piece.velocity = {};
            piece.delay = uniform(0, duration * 0.5f);
        } else {
            // A shower over the whole width from the top of the screen, thrown down and a little sideways.
            piece.position = {uniform(-halfWidth, halfWidth), halfHeight * uniform(0.55f, 1.1f)};
            piece.velocity = {uniform(-220, 220), uniform(-650, -150)};
            piece.delay = uniform(0, 0.35f);
        }
        piece.flutter = uniform(4, 11);
        piece.phase = uniform(0, 6.28f);
        Place(piece, 0);
    }
}

void Celebration::Spawn() {
    std::mt19937 random(seed ^ 0x9e3779b9u);
    auto uniform = [&random](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(random);
    };
    auto bit = PaletteArt::RoundedRect(32, 8);
    auto star = PaletteArt::Sparkle(96);
    for (int i = 0; i < confettiCount + sparkleCount; ++i) {
        Piece piece;
        piece.sparkle = i >= confettiCount;
        GameObject* object = gameObject()->CreateChild(piece.sparkle ? "Sparkle" : "Confetti");
        object->AddComponent<RectTransform>();
        piece.image = object->AddComponent<Image>();
        piece.image->raycastTarget = false;
        piece.image->sprite = piece.sparkle ? star : bit;
        if (piece.sparkle) {
            piece.image->color = Color(1, 0.8f, 0.25f, 1);
            float side = uniform(48, 96);
            piece.size = {side, side};
        } else {
            piece.image->color = PAPER[static_cast<size_t>(i) % std::size(PAPER)];
            piece.size = {uniform(16, 26), uniform(26, 44)};
        }
        pieces.push_back(piece);
    }
}

void Celebration::Update() {
    if (!playing)
        return;
    elapsed += Time::deltaTime;
    for (Piece& piece : pieces)
        Place(piece, elapsed);
    if (elapsed >= duration) {
        playing = false;
        for (Piece& piece : pieces)
            piece.image->color.a = 0;
    }
}

void Celebration::Place(Piece& piece, float t) const {
    float local = t - piece.delay;
    auto* rect = piece.image->GetComponent<RectTransform>();
    if (local < 0) {
        piece.image->color.a = 0;
        return;
    }
    // Fade over the last quarter of the celebration.
    float fade = std::clamp((duration - t) / (duration * 0.25f), 0.0f, 1.0f);
    if (piece.sparkle) {
        // A twinkle: grows and shrinks once over 0.6 s.
        float k = std::clamp(local / 0.6f, 0.0f, 1.0f);
        float s = std::sin(k * 3.14159f);
        rect->sizeDelta = piece.size * s;
        piece.image->color.a = s * fade;
        rect->anchoredPosition = piece.position;
        return;
    }
    // Ballistic with drag, solved in closed form so every frame rate lands on the same path.
    float decay = (1 - std::exp(-DRAG * local)) / DRAG;
    Vector2 at{piece.position.x + piece.velocity.x * decay,
               piece.position.y + piece.velocity.y * decay - GRAVITY / DRAG * (local - decay)};
    at.x += 18 * std::sin(piece.phase + local * 3);
    rect->anchoredPosition = at;
    // Turning over: the piece narrows and widens as it tumbles.
    float turn = std::fabs(std::cos(piece.phase + local * piece.flutter));
    rect->sizeDelta = {piece.size.x * (0.2f + 0.8f * turn), piece.size.y};
    piece.image->color.a = fade;
}
