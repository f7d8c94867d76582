// Runs the tintara program headless on an automation script in a fresh folder of the test's own,
// and reads back its screenshots.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"

namespace fs = std::filesystem;

struct AppRun {
    int exitCode = -1;
    std::string output;
};

class AppScript : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(TINTARA_BINARY_DIR) / "e2e" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    AppRun Play(const std::string& script, const std::string& extraArgs = "") {
        fs::path scriptPath = folder / "script.txt";
        File::WriteAllText(scriptPath.string(), script);
        std::string command = std::string("'") + TINTARA_APP + "' --headless --script '" +
                              scriptPath.string() + "' --out '" + (folder / "out").string() + "' --data '" +
                              (folder / "data").string() + "' --scene " + scene + " " + extraArgs + " 2>&1";
        AppRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return run;
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            run.output.append(buffer, n);
        int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    // A screenshot, read back with rows from the bottom; At() takes window pixels from the top-left.
    struct Shot {
        DecodedImage image;
        Color32 At(int x, int y) const {
            return image.pixels[static_cast<size_t>(image.height - 1 - y) * image.width + x];
        }
    };
    Shot Load(const std::string& name) {
        auto bytes = File::ReadAllBytes((folder / "out" / name).string());
        auto image = ImageCodec::DecodePng(bytes.data(), bytes.size());
        EXPECT_TRUE(image) << image.error();
        return Shot{image ? image.value() : DecodedImage{}};
    }

    fs::path folder;
    std::string scene = "library"; // the app's --scene
};

