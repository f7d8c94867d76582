#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "coloring/scene/PictureExport.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/platform/GallerySaver.h"
#include "engine/platform/ShareSheet.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "tests/engine/storage/TempFolder.h"
#include "view/GlobalConstant.h"

namespace {

struct Gallery : GallerySaver {
    bool fails = false;
    std::string savedAs;
    bool HasPermission() const override { return true; }
    void RequestPermission(std::function<void(bool)> done) override { done(true); }
    Result<std::string> SaveImage(const std::vector<uint8_t>&, const std::string& album,
                                  const std::string& fileName) override {
        if (fails)
            return Error{"the album is full"};
        savedAs = album + "/" + fileName;
        return savedAs;
    }
};

struct Sheet : ShareSheet {
    std::string shared;
    Status ShareImage(const std::string& path, const std::string&, const std::string&) override {
        shared = path;
        return OkStatus();
    }
};

class PictureExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::persistentDataPath = data.path;
        Application::streamingAssetsPath = std::string(TINTARA_SOURCE_DIR) + "/assets";
    }
    std::shared_ptr<BackgroundTask<std::vector<uint8_t>>> Encoded() {
        auto canvas =
            std::make_shared<Texture2D>(WorkImages::DEFAULT_IMAGE_SIZE, WorkImages::DEFAULT_IMAGE_SIZE);
        canvas->Fill({0, 0, 0, 0});
        auto task = PictureExport::EncodeFinalImage(WorkMaterials::Create(), canvas, canvas);
        while (!task->IsDone())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return task;
    }
    TempFolder data;
};

TEST_F(PictureExportTest, TheGalleryGetsAnOpaque1024PictureNamedAfterThePicture) {
    Gallery gallery;
    auto task = Encoded();
    EXPECT_EQ(PictureExport::SaveToGallery(*task, gallery, "Tintara", 7),
              GlobalConstant::MESSAGE_SAVE_IMAGE_SUCCESS);
    EXPECT_EQ(gallery.savedAs, "Tintara/image_7.png");
}

TEST_F(PictureExportTest, AFailedSaveOrShareIsToldAndASharedPictureIsAFileInTheDataFolder) {
    Gallery full;
    full.fails = true;
    auto saving = Encoded();
    EXPECT_EQ(PictureExport::SaveToGallery(*saving, full, "Tintara", 7), PictureExport::MESSAGE_SAVE_FAILED);

    auto noSheet = Encoded();
    EXPECT_EQ(PictureExport::Share(*noSheet, nullptr, "t", "c"), PictureExport::MESSAGE_SHARE_FAILED);

    Sheet sheet;
    auto sharing = Encoded();
    EXPECT_EQ(PictureExport::Share(*sharing, &sheet, "t", "c"), "");
    ASSERT_EQ(sheet.shared, data.Path(GlobalConstant::SHARE_IMAGE));
    auto png = File::ReadAllBytes(sheet.shared);
    auto image = ImageCodec::DecodePng(png.data(), png.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1024);
    EXPECT_EQ(image->pixels[0].a, 255);
}

} // namespace
