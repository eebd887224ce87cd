#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/EngineClasses.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ValidateContent.h"
#include "tests/engine/assets/FixtureClasses.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using testing::FixtureContent;
using testing::FixtureNote;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;
namespace fs = std::filesystem;

class ValidateContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::RegisterFixtureClasses();
        Log::SetConsoleEnabled(false);
    }
    LogCapture log;
};

TEST_F(ValidateContentTest, AGoodFolderHasNothingToSay) {
    EXPECT_THAT(ValidateContent(FixtureContent()).problems, IsEmpty());
}

TEST_F(ValidateContentTest, EveryProblemOfEveryFileIsOneLine) {
    std::vector<std::string> lines = ValidateContent(FixtureContent("content_errors")).problems;
    EXPECT_THAT(lines, Contains("build.json: scenes[2]: no scene file 'scenes/Missing.json'"));
    EXPECT_THAT(
        lines,
        Contains("scenes/WrongType.json: objects[0] \"A\".components[0].fields._count: expected an integer"));
    EXPECT_THAT(lines, Contains("prefabs/CycleB.json: root \"B\".children[0].prefab: prefab reference cycle: "
                                "prefabs/CycleA.json -> prefabs/CycleB.json -> prefabs/CycleA.json"));
    EXPECT_THAT(lines, Contains("assets/BrokenAsset.json: fields.speed: expected a number"));
    EXPECT_THAT(lines, Contains(HasSubstr("scenes/BrokenJson.json: not valid JSON")));
    // Files named by several others are still reported once, and good files not at all.
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size());
    EXPECT_THAT(lines, Each(Not(StartsWith("scenes/Good.json"))));
    EXPECT_THAT(lines, Each(Not(StartsWith("prefabs/Box.json"))));
    EXPECT_THAT(lines, Each(Not(StartsWith("assets/Other.json"))));
}

TEST_F(ValidateContentTest, AMissingFolderIsAProblem) {
    EXPECT_THAT(ValidateContent(FixtureContent("no-such-folder")).problems,
                ElementsAre(HasSubstr("no-such-folder: no such content folder")));
}

// A kind registered for its own folder: parsed once, looked up by file, named by fields and
// checked by the validation.
class ContentKindTest : public ValidateContentTest {
protected:
    void SetUp() override {
        ValidateContentTest::SetUp();
        AssetKinds::Register<FixtureNote>(
            "notes", [](const nlohmann::json& document) -> Result<std::shared_ptr<const FixtureNote>> {
                if (!document.is_object() || !document.contains("text") || !document["text"].is_string()) {
                    return Problem{"", "text", "expected a string"};
                }
                return std::make_shared<const FixtureNote>(FixtureNote{document["text"].get<std::string>()});
            });
        dir = fs::temp_directory_path() /
              ("isles-kinds-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::copy(FixtureContent(), dir, fs::copy_options::recursive);
        fs::create_directories(dir / "notes");
        std::ofstream(dir / "notes" / "Hello.json") << R"({"text": "hello"})";
        std::ofstream(dir / "scenes" / "Noted.json")
            << R"({"objects": [{"name": "A", "components": [{"class": "FixtureLinks", "fields": {"_note": "Hello.json"}}]}]})";
    }
    void TearDown() override {
        AssetKinds::Remove("notes");
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(ContentKindTest, FilesOfARegisteredKindAreParsedOnceAndNamedByFields) {
    testing::TestWorld t;
    auto* library = t.world.AddSystem(std::make_unique<ContentLibrary>(t.world, dir));
    ContentErrors errors;
    const FixtureNote* note = library->Kind<FixtureNote>("Hello.json", errors);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "hello");
    EXPECT_EQ(library->Kind<FixtureNote>("Hello.json", errors), note);

    Scene scene(t.world, "Noted", -1, false);
    ASSERT_TRUE(library->BuildScene("Noted.json", scene, errors)) << ::testing::PrintToString(errors.Lines());
    EXPECT_EQ(scene.FindObject("A")->GetComponent<testing::FixtureLinks>()->_note, note);

    EXPECT_EQ(library->Kind<FixtureNote>("Absent.json", errors), nullptr);
    EXPECT_THAT(errors.Lines(), ElementsAre("notes/Absent.json: no file 'notes/Absent.json'"));
}

TEST_F(ContentKindTest, ValidationChecksTheKindsFolder) {
    EXPECT_THAT(ValidateContent(dir).problems, IsEmpty());
    std::ofstream(dir / "notes" / "Bad.json") << R"({"text": 3})";
    EXPECT_THAT(ValidateContent(dir).problems, ElementsAre("notes/Bad.json: text: expected a string"));
}

// A controller's problems read like a scene's: the file, then the path in the same notation.
TEST_F(ContentKindTest, AControllerProblemNamesItsPathLikeASceneProblem) {
    RegisterEngineClasses();
    fs::create_directories(dir / "anim");
    std::ofstream(dir / "anim" / "Bad.json")
        << R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})";
    EXPECT_THAT(ValidateContent(dir).problems,
                ElementsAre("anim/Bad.json: transitions[0].to: unknown state 'C'"));
}

}  // namespace
}  // namespace isles
