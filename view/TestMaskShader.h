// The highlight of the developer test scene, a CPU shader: under "VANTREL_TEST_MASK" it keeps the
// pixels of a region texture ("_MainTex") whose red and green channels lie within ["_MinR",
// "_MaxR"] and ["_MinG", "_MaxG"] (channel fractions on steps of 1/256) and paints them in
// "_HighlightColor" (their own key color while that is unset); every other pixel is transparent.
// Without the keyword it shows "_MainTex" unchanged.
#pragma once

#include <memory>

#include "engine/core/Color32.h"
#include "engine/graphics/Shader.h"

struct TestMaskShader {
    static constexpr const char* NAME = "Tintara/TestMask";
    static constexpr const char* KEYWORD = "VANTREL_TEST_MASK";

    static std::shared_ptr<const Shader> Get();

    // Whether an 8-bit channel value lies within [low, high] given as fractions on steps of 1/256;
    // half a step either side, so 255 belongs to a bound of 255 / 256.
    static bool InRange(uint8_t channel, float low, float high);
};
