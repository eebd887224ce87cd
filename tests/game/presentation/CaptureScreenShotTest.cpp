#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/camera/Camera.h"
#include "engine/core/FieldReadContext.h"
#include "game/GameClasses.h"
#include "game/presentation/CaptureScreenShot.h"
#include "tests/game/resources/ResourceWorld.h"
#include "tests/support/TempFolder.h"

namespace isles {
namespace {

using testing::SetField;

// Runs in a fresh working folder, as the game runs in the player's.
class CaptureScreenShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameClasses();
        _before = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        GameObject* camera = t.Create("Main Camera");
        camera->GetTransform()->SetPosition({0, 3, -6});
        SetField(*camera->AddComponent<Camera>(), "_main", true);
        capture = t.Create("Tools")->AddComponent<CaptureScreenShot>();
        SetField(*capture, "_size", {64, 96});
        t.Frames(3);
    }
    void TearDown() override { std::filesystem::current_path(_before); }

    testing::TempFolder folder;
    testing::TestWorld t;
    CaptureScreenShot* capture = nullptr;

private:
    std::filesystem::path _before;
};

TEST_F(CaptureScreenShotTest, WritesThePictureNamedWithTheFrame) {
    ASSERT_TRUE(capture->Capture()) << ::testing::PrintToString(t.log.Texts(LogLevel::Error));
    EXPECT_EQ(capture->LastFile(), "screenshot-3.png");
    std::ifstream png(folder / "screenshot-3.png", std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(CaptureScreenShotTest, RefusesNamesOutsideTheWorkingFolderAndBadSizes) {
    const std::pair<const char*, nlohmann::json> cases[] = {
        {"_fileName", "../escape.png"},
        {"_fileName", "/tmp/escape.png"},
        {"_fileName", ""},
        {"_size", {0, 100}},
        {"_size", {100000, 100}},
    };
    for (const auto& [field, value] : cases) {
        SCOPED_TRACE(value.dump());
        CaptureScreenShot* bad = t.Create("Bad")->AddComponent<CaptureScreenShot>();
        SetField(*bad, field, value);
        EXPECT_FALSE(bad->Capture());
        EXPECT_EQ(bad->LastFile(), "");
    }
    EXPECT_EQ(t.log.Count(LogLevel::Error), std::size(cases));
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "escape.png"));
}

}  // namespace
}  // namespace isles
