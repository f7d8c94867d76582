#include "view/TestMaskShader.h"

#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/TextureSampler.h"

namespace {
constexpr float STEPS = 256.0f;

void TestMaskPass(const Material& material, RenderTexture& target, int rowBegin, int rowEnd) {
    const int w = target.width();
    TextureSampler sampler(material.GetTexture("_MainTex"), w, target.height());
    std::vector<Color32> scratch(static_cast<size_t>(w));
    const bool mask = material.IsKeywordEnabled(TestMaskShader::KEYWORD);
    const float minR = material.GetFloat("_MinR"), maxR = material.GetFloat("_MaxR");
    const float minG = material.GetFloat("_MinG"), maxG = material.GetFloat("_MaxG");
    const Color highlight = material.GetColor("_HighlightColor");
    const bool ownColor = highlight.a <= 0;
    const Color32 paint(highlight);
    for (int y = rowBegin; y < rowEnd; ++y) {
        const Color32* in = sampler.SampleRow(y, scratch.data());
        Color32* out = target.Row(y);
        for (int x = 0; x < w; ++x) {
            const Color32 texel = in[x];
            if (!mask) {
                out[x] = texel;
            } else if (texel.a != 0 && TestMaskShader::InRange(texel.r, minR, maxR) &&
                       TestMaskShader::InRange(texel.g, minG, maxG)) {
                out[x] = ownColor ? texel : paint;
            } else {
                out[x] = Color32(0, 0, 0, 0);
            }
        }
    }
}
} // namespace

bool TestMaskShader::InRange(uint8_t channel, float low, float high) {
    const float value = static_cast<float>(channel);
    return value >= low * STEPS - 0.5f && value <= high * STEPS + 0.5f;
}

std::shared_ptr<const Shader> TestMaskShader::Get() {
    static const auto shader = std::make_shared<const Shader>(NAME, std::vector<Shader::Pass>{TestMaskPass});
    return shader;
}
