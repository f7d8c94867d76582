#include "view/CompositionShaders.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/TextureSampler.h"

namespace {

// a * b / 255, rounded, exact for all bytes.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Texels as words in memory order r, g, b, a (little-endian: alpha in the top byte), so the
// per-channel loops below compile to vector code.
inline const uint32_t* Words(const Color32* p) {
    return reinterpret_cast<const uint32_t*>(p);
}
inline uint32_t* Words(Color32* p) {
    return reinterpret_cast<uint32_t*>(p);
}
static_assert(std::endian::native == std::endian::little, "texel words assume little-endian");
constexpr uint32_t RGB_BITS = 0x00FFFFFFu;

// Color of c with alpha = alpha of c x coverage / 255.
inline uint32_t ScaleAlpha(uint32_t c, uint32_t coverage) {
    return (c & RGB_BITS) | (Mul255(c >> 24, coverage) << 24);
}

// Straight-alpha "source over". The two ends of the alpha range are by far the most common texels
// (empty canvas, solid fills, line art), so they skip the arithmetic.
inline Color32 Over(Color32 fg, Color32 bg) {
    const uint32_t fa = fg.a;
    if (fa == 255) {
        return fg;
    }
    if (fa == 0) {
        return bg;
    }
    const uint32_t wb = Mul255(bg.a, 255 - fa);
    const uint32_t outA = fa + wb;
    const uint32_t half = outA / 2;
    return {static_cast<uint8_t>((fg.r * fa + bg.r * wb + half) / outA),
            static_cast<uint8_t>((fg.g * fa + bg.g * wb + half) / outA),
            static_cast<uint8_t>((fg.b * fa + bg.b * wb + half) / outA), static_cast<uint8_t>(outA)};
}

// Samples the named inputs at the target size and hands kernel(outRow, inputRows, width) each row
// of the band.
template <size_t N, typename RowKernel>
void RunRows(const Material& material, RenderTexture& target, int rowBegin, int rowEnd,
             const std::array<const char*, N>& inputs, RowKernel&& kernel) {
    const int w = target.width();
    const int h = target.height();
    std::vector<TextureSampler> samplers;
    samplers.reserve(N);
    for (const char* input : inputs) {
        samplers.emplace_back(material.GetTexture(input), w, h);
    }
    std::vector<Color32> scratch(N * static_cast<size_t>(w));
    std::array<const Color32*, N> rows{};
    for (int y = rowBegin; y < rowEnd; ++y) {
        for (size_t k = 0; k < N; ++k) {
            rows[k] = samplers[k].SampleRow(y, scratch.data() + k * w);
        }
        kernel(target.Row(y), rows, w);
    }
}

void MaskRegionPass(const Material& material, RenderTexture& target, int rowBegin, int rowEnd) {
    const bool hardMask = material.IsKeywordEnabled("VANTREL_TEST_MASK");
    RunRows<2>(material, target, rowBegin, rowEnd, {"_MainTex", "_MaskTex"},
               [hardMask](Color32* out, const std::array<const Color32*, 2>& in, int n) {
                   const uint32_t* __restrict main = Words(in[0]);
                   const uint32_t* __restrict mask = Words(in[1]);
                   uint32_t* __restrict dst = Words(out);
                   if (hardMask) {
                       for (int i = 0; i < n; ++i) {
                           dst[i] = (mask[i] >> 24) != 0 ? main[i] : 0u;
                       }
                   } else {
                       for (int i = 0; i < n; ++i) {
                           dst[i] = ScaleAlpha(main[i], mask[i] >> 24);
                       }
                   }
               });
}

void MaskedTexturePass(const Material& material, RenderTexture& target, int rowBegin, int rowEnd) {
    RunRows<2>(material, target, rowBegin, rowEnd, {"_MainTex", "_AlphaTex"},
               [](Color32* out, const std::array<const Color32*, 2>& in, int n) {
                   const uint32_t* __restrict origin = Words(in[0]);
                   const uint32_t* __restrict mask = Words(in[1]);
                   uint32_t* __restrict dst = Words(out);
                   for (int i = 0; i < n; ++i) {
                       dst[i] = ScaleAlpha(origin[i], mask[i] >> 24);
                   }
               });
}

void RemoveTransparentPass(const Material& material, RenderTexture& target, int rowBegin, int rowEnd) {
    RunRows<1>(material, target, rowBegin, rowEnd, {"_Tex1"},
               [](Color32* out, const std::array<const Color32*, 1>& in, int n) {
                   const uint32_t* __restrict src = Words(in[0]);
                   uint32_t* __restrict dst = Words(out);
                   for (int i = 0; i < n; ++i) {
                       dst[i] = src[i] | ~RGB_BITS;
                   }
               });
}

void Combine2ImagesV2Pass(const Material& material, RenderTexture& target, int rowBegin, int rowEnd) {
    RunRows<2>(material, target, rowBegin, rowEnd, {"_Tex1", "_Tex2"},
               [](Color32* out, const std::array<const Color32*, 2>& in, int n) {
                   const Color32* bg = in[0];
                   const Color32* fg = in[1];
                   for (int i = 0; i < n; ++i) {
                       out[i] = Over(fg[i], bg[i]);
                   }
               });
}

void Combine2ImagesPass(const Material& material, RenderTexture& target, int rowBegin, int rowEnd) {
    const Color32 fallback = material.GetColor("_DefaultBg").ToColor32();
    const bool lerpBackground = material.GetInt("_LerpBg") != 0;
    RunRows<2>(material, target, rowBegin, rowEnd, {"_Tex1", "_Tex2"},
               [fallback, lerpBackground](Color32* out, const std::array<const Color32*, 2>& in, int n) {
                   const Color32* bg = in[0];
                   const Color32* fg = in[1];
                   if (lerpBackground) {
                       for (int i = 0; i < n; ++i) {
                           out[i] = Over(fg[i], Over(bg[i], fallback));
                       }
                   } else {
                       for (int i = 0; i < n; ++i) {
                           out[i] = Over(fg[i], bg[i].a == 0 ? fallback : bg[i]);
                       }
                   }
               });
}

void CombineImagesPass(const Material& material, RenderTexture& target, int rowBegin, int rowEnd) {
    RunRows<3>(material, target, rowBegin, rowEnd, {"_Tex1", "_Tex2", "_Tex3"},
               [](Color32* out, const std::array<const Color32*, 3>& in, int n) {
                   const Color32* water = in[0];
                   const Color32* bg = in[1];
                   const Color32* fg = in[2];
                   for (int i = 0; i < n; ++i) {
                       out[i] = Over(water[i], Over(fg[i], bg[i]));
                   }
               });
}

std::shared_ptr<const Shader> Make(const char* name, Shader::Pass pass) {
    return std::make_shared<const Shader>(name, std::vector<Shader::Pass>{std::move(pass)});
}

} // namespace

std::shared_ptr<const Shader> CompositionShaders::MaskRegionWithTexture() {
    static const auto shader = Make("Tintara/MaskRegionWithTexture", MaskRegionPass);
    return shader;
}

std::shared_ptr<const Shader> CompositionShaders::MaskedTexture() {
    static const auto shader = Make("Tintara/MaskedTexture", MaskedTexturePass);
    return shader;
}

std::shared_ptr<const Shader> CompositionShaders::RemoveTransparent() {
    static const auto shader = Make("Tintara/RemoveTransparent", RemoveTransparentPass);
    return shader;
}

std::shared_ptr<const Shader> CompositionShaders::Combine2ImagesV2() {
    static const auto shader = Make("Tintara/Combine2ImagesV2", Combine2ImagesV2Pass);
    return shader;
}

std::shared_ptr<const Shader> CompositionShaders::Combine2Images() {
    static const auto shader = Make("Tintara/Combine2Images", Combine2ImagesPass);
    return shader;
}

std::shared_ptr<const Shader> CompositionShaders::CombineImages() {
    static const auto shader = Make("Tintara/CombineImages", CombineImagesPass);
    return shader;
}

void CompositionShaders::RegisterAll() {
    for (auto shader : {MaskRegionWithTexture(), MaskedTexture(), RemoveTransparent(), Combine2ImagesV2(),
                        Combine2Images(), CombineImages()}) {
        Shader::Register(shader);
    }
}
