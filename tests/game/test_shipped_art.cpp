// The sprite settings the game ships: every sprites.json under assets/art/ (the shared
// one and each station's) loads without an error, so no path is set twice, and every
// path it sets is a picture the build makes. A headless run never loads the table, so
// the monkey would not see a clash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/render/AssetFiles.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

TEST(ShippedArt, SpriteSettingsLoadWithoutAnErrorAndNamePicturesTheBuildMakes) {
    engine::Log::Clear();
    engine::SpriteTable table;
    table.Load({PW_BUILD_ASSET_DIR, PW_ASSET_DIR});
    std::string errors;
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Error) errors += line.text + "\n";
    EXPECT_EQ(errors, "");

    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PW_ASSET_DIR) / "art")) {
        if (entry.path().filename() != "sprites.json") continue;
        ++files;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path());
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(j.is_object());
        for (const auto& [path, settings] : j.items()) {
            SCOPED_TRACE(path);
            EXPECT_TRUE(table.Find(path));
            const fs::path png(path), svg = fs::path(path).replace_extension(".svg");
            EXPECT_TRUE(png.extension() == ".png" && path.starts_with("art/")) << "keys are asset paths of pictures";
            EXPECT_TRUE(fs::exists(fs::path(PW_ASSET_DIR) / svg) || fs::exists(fs::path(PW_ASSET_DIR) / png))
                << "no picture at this path: a misspelt key does nothing";
        }
    }
    EXPECT_GE(files, 1);
}

}  // namespace
}  // namespace game::test
