// The images made from a colored picture: the thumbnails stored with the work (plain, or with the
// sparkle over the colored areas) and the final image saved to the gallery or shared. Each is a
// composition of the canvas (colors), the line art and the packaged sparkle through the scene's
// materials; none changes its inputs, so they may run on a worker thread while the scene waits.
#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Material.h"
#include "engine/graphics/Texture2D.h"

struct WorkMaterials {
    std::shared_ptr<Material> maskedTextureMat;   // sparkle masked by the canvas
    std::shared_ptr<Material> combine2ImageMat;   // line art over colors, with a default background
    std::shared_ptr<Material> combine2ImageV2Mat; // masked sparkle over the canvas

    static WorkMaterials Create();
    // Materials of its own for a worker: composing sets their inputs, and the scene's set is composed
    // with on the main thread too (a pause keeps the work while a store runs).
    WorkMaterials Copy() const;
};

struct WorkImages {
    static constexpr int DEFAULT_IMAGE_SIZE = 2048;
    static constexpr int DEFAULT_HALF_IMAGE_SIZE = 1024;
    static constexpr int THUMB_SIZE = 450;
    static constexpr const char* SPARKLE_FILE = "sparkle.png";

    // "sparkle.png" of the streaming-assets folder, clamped, point sampling. Raises IOException when
    // it cannot be read or decoded.
    static std::shared_ptr<Texture2D> LoadSparkle();
    // The packaged sparkle sampled down to size x size exactly as a composition of that size samples
    // it, kept for the run. The sizes a store and a save need (the thumbnail's, the saved picture's)
    // come from one decode, which PrepareSparkles does ahead of time, so that storing a work never
    // decodes a full-size image beside the copy of the canvas it writes. Raises IOException as
    // LoadSparkle does. Any thread.
    static std::shared_ptr<const Texture2D> SparkleAt(int size);
    static void PrepareSparkles();
    // Forgets the kept sparkles (the assets folder changed).
    static void ForgetSparkles();

    // The canvas with the sparkle laid over its colored areas, size x size. Made at the size of the
    // image it goes into (a thumbnail, the saved picture): two pictures' worth of memory less than
    // making it whole and scaling it down.
    static std::shared_ptr<Texture2D> SparkleColors(const WorkMaterials& materials,
                                                    std::shared_ptr<const Texture2D> canvas,
                                                    std::shared_ptr<const Texture2D> sparkle,
                                                    int size = DEFAULT_IMAGE_SIZE);
    // SparkleColors with the packaged sparkle; when it cannot be read, the plain canvas (one log line),
    // so a missing asset never stops a work from being kept or saved.
    static std::shared_ptr<const Texture2D> ColorsWithSparkle(const WorkMaterials& materials,
                                                              std::shared_ptr<const Texture2D> canvas,
                                                              int size = DEFAULT_IMAGE_SIZE);
    // The line art over colors, 450 x 450, transparent where nothing is colored or drawn.
    static std::shared_ptr<Texture2D> Thumbnail(const WorkMaterials& materials,
                                                std::shared_ptr<const Texture2D> colors,
                                                std::shared_ptr<const Texture2D> lineArt);
    // The line art over colors on white, 1024 x 1024 and fully opaque: soft line edges and
    // uncolored areas blend into the white, so no viewer shows a checkerboard through them.
    static std::shared_ptr<Texture2D> FinalImage(const WorkMaterials& materials,
                                                 std::shared_ptr<const Texture2D> colors,
                                                 std::shared_ptr<const Texture2D> lineArt);

    // Encodes the texture as PNG and writes it atomically; raises IOException when it cannot.
    static void WritePng(const Texture2D& texture, const std::string& path);
};
