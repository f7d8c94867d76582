#include "coloring/scene/WorkImages.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/TextureSampler.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "view/CompositionShaders.h"
#include "view/Util.h"

WorkMaterials WorkMaterials::Create() {
    WorkMaterials m;
    m.maskedTextureMat = std::make_shared<Material>(CompositionShaders::MaskedTexture());
    m.combine2ImageMat = std::make_shared<Material>(CompositionShaders::Combine2Images());
    m.combine2ImageV2Mat = std::make_shared<Material>(CompositionShaders::Combine2ImagesV2());
    return m;
}

WorkMaterials WorkMaterials::Copy() const {
    auto own = [](const std::shared_ptr<Material>& m) {
        return m ? std::make_shared<Material>(*m) : nullptr;
    };
    return {own(maskedTextureMat), own(combine2ImageMat), own(combine2ImageV2Mat)};
}

std::shared_ptr<Texture2D> WorkImages::LoadSparkle() {
    std::string path = File::Combine(Application::streamingAssetsPath, SPARKLE_FILE);
    auto bytes = File::ReadAllBytes(path, File::MAX_PICTURE_BYTES);
    auto sparkle = std::make_shared<Texture2D>(2, 2);
    if (!sparkle->LoadImage(bytes))
        throw IOException(path + ": " + sparkle->lastLoadError);
    sparkle->wrapMode = TextureWrapMode::Clamp;
    sparkle->filterMode = FilterMode::Point;
    sparkle->Apply();
    return sparkle;
}

namespace {

std::mutex sparkleLock;
std::map<int, std::shared_ptr<const Texture2D>> sparkles; // by side

std::shared_ptr<const Texture2D> Sampled(const Texture2D& source, int size) {
    TextureSampler sampler(&source, size, size);
    auto out = std::make_shared<Texture2D>(size, size);
    std::vector<Color32> scratch(static_cast<size_t>(size));
    for (int y = 0; y < size; ++y) {
        const Color32* row = sampler.SampleRow(y, scratch.data());
        std::copy(row, row + size, out->Row(y));
    }
    out->wrapMode = source.wrapMode;
    out->filterMode = FilterMode::Point;
    return out;
}

} // namespace

std::shared_ptr<const Texture2D> WorkImages::SparkleAt(int size) {
    if (size >= DEFAULT_IMAGE_SIZE)
        return LoadSparkle(); // the whole image: not worth keeping
    std::lock_guard<std::mutex> hold(sparkleLock);
    if (auto it = sparkles.find(size); it != sparkles.end())
        return it->second;
    auto full = LoadSparkle();
    for (int side : {THUMB_SIZE, DEFAULT_HALF_IMAGE_SIZE, size}) {
        if (!sparkles.count(side))
            sparkles[side] = Sampled(*full, side);
    }
    return sparkles[size];
}

void WorkImages::PrepareSparkles() {
    SparkleAt(THUMB_SIZE);
}

void WorkImages::ForgetSparkles() {
    std::lock_guard<std::mutex> hold(sparkleLock);
    sparkles.clear();
}

std::shared_ptr<Texture2D> WorkImages::SparkleColors(const WorkMaterials& materials,
                                                     std::shared_ptr<const Texture2D> canvas,
                                                     std::shared_ptr<const Texture2D> sparkle, int size) {
    auto masked = Util::MaskedTexture(*materials.maskedTextureMat, canvas, std::move(sparkle), size);
    // Sampled one to one from here on, like the canvas itself.
    masked->filterMode = FilterMode::Point;
    return Util::Combine2ImagesSparkle(*materials.combine2ImageV2Mat, std::move(canvas), std::move(masked),
                                       size);
}

std::shared_ptr<const Texture2D> WorkImages::ColorsWithSparkle(const WorkMaterials& materials,
                                                               std::shared_ptr<const Texture2D> canvas,
                                                               int size) {
    try {
        return SparkleColors(materials, canvas, SparkleAt(size), size);
    } catch (const IOException& e) {
        Log::Error(std::string("the picture goes without its sparkle: ") + e.what());
        return canvas;
    }
}

std::shared_ptr<Texture2D> WorkImages::Thumbnail(const WorkMaterials& materials,
                                                 std::shared_ptr<const Texture2D> colors,
                                                 std::shared_ptr<const Texture2D> lineArt) {
    return Util::Combine2Images(*materials.combine2ImageMat, std::move(colors), std::move(lineArt),
                                THUMB_SIZE);
}

std::shared_ptr<Texture2D> WorkImages::FinalImage(const WorkMaterials& materials,
                                                  std::shared_ptr<const Texture2D> colors,
                                                  std::shared_ptr<const Texture2D> lineArt) {
    // Background blending on: with it off, the partly transparent edges of the canvas's lines would
    // stay partly transparent in the saved picture.
    return Util::Combine2Images(*materials.combine2ImageMat, std::move(colors), std::move(lineArt),
                                Color::white(), true, DEFAULT_HALF_IMAGE_SIZE);
}

void WorkImages::WritePng(const Texture2D& texture, const std::string& path) {
    auto png = ImageCodec::EncodePng(texture.Data(), texture.width(), texture.height());
    if (!png)
        throw IOException(path + ": " + png.error());
    File::WriteAllBytes(path, *png);
}
