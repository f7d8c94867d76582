// The shaders of the texture compositions in Util, written as row loops on the CPU. Each samples its
// texture inputs at the target size; an input that is not set reads as transparent.
#pragma once

#include <memory>

#include "engine/graphics/Shader.h"

struct CompositionShaders {
    // "_MainTex" where "_MaskTex" has coverage, transparent elsewhere. With "VANTREL_TEST_MASK" any
    // coverage keeps the main texel as it is; without it the main alpha is scaled by the coverage.
    static std::shared_ptr<const Shader> MaskRegionWithTexture();
    // "_MainTex" colors with alpha = its alpha x the coverage (alpha) of "_AlphaTex".
    static std::shared_ptr<const Shader> MaskedTexture();
    // "_Tex1" with alpha forced opaque.
    static std::shared_ptr<const Shader> RemoveTransparent();
    // "_Tex2" (foreground) over "_Tex1" (background), alpha compositing.
    static std::shared_ptr<const Shader> Combine2ImagesV2();
    // "_Tex2" over "_Tex1", where "_DefaultBg" stands in for an empty background. "_LerpBg" = 0
    // replaces fully transparent background texels by the default; 1 lays the background over the
    // default, so partly transparent background texels blend into it too.
    static std::shared_ptr<const Shader> Combine2Images();
    // "_Tex3" (foreground) over "_Tex2" (background), then "_Tex1" (water mask) over that.
    static std::shared_ptr<const Shader> CombineImages();

    // Registers the shaders above under their names ("Tintara/MaskedTexture", ...) for Shader::Find.
    static void RegisterAll();
};
