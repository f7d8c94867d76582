// Float helpers with the engine's conventions (clamping, interpolation, approximate equality).
#pragma once

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Epsilon = 1.401298e-45f; // smallest positive subnormal float

    static float Clamp(float v, float lo, float hi);
    static int Clamp(int v, int lo, int hi);
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v);
    static float Abs(float v) { return v < 0 ? -v : v; }
    static float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static float Min(float a, float b) { return a < b ? a : b; }
    // The conversions to int saturate at the int range; NaN gives 0.
    static int SaturateToInt(double v);
    static int RoundToInt(float v);
    static int FloorToInt(float v);
    static int CeilToInt(float v);
    // |b - a| < max(1e-6 * max(|a|, |b|), 8 * Epsilon)
    static bool Approximately(float a, float b);
    // Critically damped spring towards target, as used by scroll views.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
};
