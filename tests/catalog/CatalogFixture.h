// A fresh data folder, a pinned clock and captured error lines for every catalog test (the stores start
// empty from the tests' one reset of static state).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "catalog/Clock.h"
#include "catalog/GlobalData.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"

class CatalogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("catalog_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Application::persistentDataPath = folder.string();
        Clock::SetNow(Clock::LocalTime(2020, 3, 15, 18, 4, 9));
        Log::SetSink([this](Log::Level level, const std::string& line) {
            if (level == Log::Level::Error) {
                errors.push_back(line);
            }
        });
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string PathOf(const std::string& name) const { return (folder / name).string(); }
    // The bytes as stored, a byte-order mark included (ReadAllText drops one).
    std::string Read(const std::string& name) const {
        auto bytes = File::ReadAllBytes(PathOf(name));
        return std::string(bytes.begin(), bytes.end());
    }
    void Write(const std::string& name, const std::string& text) const {
        File::WriteAllText(PathOf(name), text);
    }
    bool Exists(const std::string& name) const { return File::Exists(PathOf(name)); }
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) {
                names.push_back(name);
            }
        }
        return names;
    }

    static std::shared_ptr<GameData> Picture(int id) {
        auto g = std::make_shared<GameData>();
        g->itemID = id;
        return g;
    }

    std::filesystem::path folder;
    std::vector<std::string> errors;
};
