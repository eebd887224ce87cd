#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ContentLibrary.h"
#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "engine/editor/WorldView.h"
#include "engine/fx/Material.h"
#include "engine/input/Input.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/utils/ShaderExtensionMethods.h"
#include "game/GameClasses.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 320;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;

    bool BlueLeads() const { return b > r && b >= g; }
    bool GreenLeads() const { return g > r && g > b; }
    int Brightness() const { return std::min({r, g, b}); }
};

int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// One drawn frame: RGBA rows, top row first.
struct Picture {
    std::vector<unsigned char> rgba;

    // The pixel at column x and row y (counted from the top), clamped to the picture.
    Rgb At(int x, int y) const {
        x = std::clamp(x, 0, kWidth - 1);
        y = std::clamp(y, 0, kHeight - 1);
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // The pixel under a screen point, whose origin is the bottom-left corner.
    Rgb AtScreen(Vec2 screen) const {
        return At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    }
    // The pixel at a screen point and its neighbours within radius, averaged: a few pixels of
    // antialiasing or texture do not sway it.
    Rgb AverageAround(Vec2 screen, int radius) const {
        int count = 0;
        Rgb sum;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                Rgb p = AtScreen({screen.x + dx, screen.y + dy});
                sum.r += p.r, sum.g += p.g, sum.b += p.b;
                ++count;
            }
        }
        return {sum.r / count, sum.g / count, sum.b / count};
    }
    // Pixels of a screen rectangle brighter than threshold in every channel.
    int BrightIn(const Rect& rect, int threshold) const {
        int bright = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
                bright += AtScreen({static_cast<float>(x), static_cast<float>(y)}).Brightness() > threshold;
            }
        }
        return bright;
    }
    int DistinctColours() const {
        std::vector<unsigned> seen;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            seen.push_back(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
        }
        std::sort(seen.begin(), seen.end());
        return static_cast<int>(std::unique(seen.begin(), seen.end()) - seen.begin());
    }
};

// The first level of the shipped content, played headless and drawn offscreen into a small
// portrait picture; the interface is laid out for that picture's size.
class LevelRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        target = OffscreenTarget::Create(kWidth, kHeight, error);
        ASSERT_TRUE(target) << error;
        view = std::make_unique<WorldView>(target->Gl());
        ASSERT_TRUE(view->Init(error)) << error;
        RegisterGameClasses();
        Input::Of(t.world).SetScreenSize(kWidth, kHeight);
        t.world.AddSystem(std::make_unique<EventSystem>(t.world, Vec2(kWidth, kHeight)));
        ASSERT_TRUE(UseContent(t.world, std::string(ISLES_TEST_DATA_DIR) + "/../../content"));
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(1));
        t.Frames(1);
        ASSERT_NE(Camera::Main(), nullptr);
        // Projections before the first drawing already use the picture's size.
        Camera::Main()->SetPixelSize(kWidth, kHeight);
    }

    Picture Draw() {
        view->Draw(t.world, kWidth, kHeight, testing::TestWorld::kFrame);
        return {view->Renderer().ReadPixels(kWidth, kHeight)};
    }
    Vec2 Project(Vec3 world) const {
        Vec3 screen = Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    GameObject* Find(const std::string& path) {
        GameObject* object = t.scene().FindObject(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    // Where the character's body shows: a unit above its feet.
    Vec2 PlayerPoint() { return Project(Find("Player")->GetTransform()->Position() + Vec3(0, 1, 0)); }
    // The colour of the grass a little to the right of the character.
    Rgb GrassBeside(const Picture& picture) {
        Vec3 feet = Find("Player")->GetTransform()->Position();
        return picture.AverageAround(Project(feet + Vec3(2.5f, 0, 0)), 1);
    }

    ScopedPrefs prefs;
    testing::TestWorld t;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<WorldView> view;
};

TEST_F(LevelRenderTest, TheLevelShowsWaterIslandCharacterAndLabel) {
    for (float seconds : {0.5f, 2.0f}) {
        SCOPED_TRACE(std::to_string(seconds) + " s");
        t.Seconds(seconds - static_cast<float>(t.world.GetTime().time));
        Picture picture = Draw();
        EXPECT_GT(picture.DistinctColours(), 50) << "the picture is one plain colour";

        // The game's camera looks down too steeply to see the horizon: the top shows open water
        // (and, to the right, the shore of the next island).
        EXPECT_TRUE(picture.At(kWidth / 8, 2).BlueLeads()) << "water at the top";
        EXPECT_TRUE(picture.At(3, 2).BlueLeads());

        // Water off the island's near corners, which are some 13 units from its centre.
        for (Vec3 water : {Vec3(-3.5f, 0, -12), Vec3(3.5f, 0, -12)}) {
            Vec2 at = Project(water);
            ASSERT_TRUE(at.x > 1 && at.x < kWidth - 2 && at.y > 1 && at.y < kHeight - 2);
            Rgb sea = picture.AverageAround(at, 1);
            EXPECT_TRUE(sea.BlueLeads()) << "sea: " << sea.r << " " << sea.g << " " << sea.b;
        }

        Rgb island = picture.AverageAround(Project(Find("Island1")->GetTransform()->Position()), 1);
        EXPECT_TRUE(island.GreenLeads()) << "grass: " << island.r << " " << island.g << " " << island.b;

        Rgb grass = GrassBeside(picture);
        EXPECT_TRUE(grass.GreenLeads());
        EXPECT_GT(Distance(picture.AverageAround(PlayerPoint(), 1), grass), 60) << "the character shows";

        Text* label = nullptr;
        for (Text* text : t.scene().FindObjectsOfType<Text>()) {
            if (text->GetText().find("LEVEL") != std::string::npos) {
                label = text;
            }
        }
        ASSERT_NE(label, nullptr);
        std::optional<Rect> rect = label->GetGameObject()->GetComponent<RectTransform>()->ScreenRect();
        ASSERT_TRUE(rect.has_value());
        int inside = picture.BrightIn(*rect, 200);
        Rect below = *rect;
        below.y -= rect->height;
        EXPECT_GT(inside, 10) << "the label's letters";
        EXPECT_LT(picture.BrightIn(below, 200), inside / 2) << "the letters stand out from what is around";
    }
}

// Turned level with the horizon, the camera sees the sky above the sea.
TEST_F(LevelRenderTest, TheSkyShowsAboveTheHorizon) {
    t.Seconds(0.5f);
    Camera::Main()->GetTransform()->SetEulerAngles({0, 0, 0});
    Picture picture = Draw();
    Vec2 horizon = Project(Camera::Main()->GetTransform()->Position() + Vec3(0, 0, 1000));
    ASSERT_GT(horizon.y, kHeight / 4.0f);
    ASSERT_LT(horizon.y, kHeight * 0.75f);
    Rgb sky = picture.At(kWidth / 2, 2);
    EXPECT_TRUE(sky.BlueLeads()) << "sky: " << sky.r << " " << sky.g << " " << sky.b;
    Rgb top = picture.At(3, 2);
    EXPECT_TRUE(top.BlueLeads());
}

TEST_F(LevelRenderTest, AnInactiveObjectIsNotDrawn) {
    t.Seconds(0.5f);
    Picture shown = Draw();
    Vec2 at = PlayerPoint();
    Rgb grass = GrassBeside(shown);
    ASSERT_GT(Distance(shown.AverageAround(at, 1), grass), 60);

    Find("Player")->SetActive(false);
    Picture hidden = Draw();
    Rgb there = hidden.AverageAround(at, 1);
    EXPECT_TRUE(there.GreenLeads());
    EXPECT_LT(Distance(there, grass), 40) << "grass where the character stood";
}

TEST_F(LevelRenderTest, AFadedMaterialLetsWhatIsBehindShowThrough) {
    t.Seconds(0.5f);
    Transform* camera = Camera::Main()->GetTransform();
    GameObject* dragon = t.scene().CreateObject("Dragon");
    Vec3 centre = camera->Position() + camera->Forward() * 9.0f;
    // The model stands on its origin and is some 2.5 units tall: its middle goes on the view's axis.
    dragon->GetTransform()->SetPosition(centre - Vec3(0, 1.25f, 0));
    auto* filter = dragon->AddComponent<MeshFilter>();
    filter->SetMesh(MeshLibrary::Get("dragon_body"));
    ASSERT_NE(filter->GetMesh(), nullptr);
    auto* renderer = dragon->AddComponent<MeshRenderer>();
    renderer->SetMaterial(std::make_shared<Material>(Shader::Standard()));
    Vec2 at = Project(centre);
    // The background is the ground alone: the character standing there breathes, and its moving
    // pixels would blur the comparison.
    Find("Player")->SetActive(false);

    dragon->SetActive(false);
    Rgb behind = Draw().AverageAround(at, 1);
    dragon->SetActive(true);
    Rgb opaque = Draw().AverageAround(at, 1);
    ASSERT_GT(Distance(opaque, behind), 60) << "the dragon shows";

    std::shared_ptr<Material> material = renderer->GetMaterial();
    ShaderExtensionMethods::ChangeRenderMode(*material, ShaderExtensionMethods::BlendMode::Fade);
    material->SetColor(Color(1, 1, 1, 0.2f));
    Rgb faded = Draw().AverageAround(at, 1);
    EXPECT_GT(Distance(faded, opaque), 30) << "fading changed the dragon's pixels";
    EXPECT_LT(Distance(faded, behind), Distance(opaque, behind)) << "and brought them nearer the background";
}

TEST_F(LevelRenderTest, AHeldPointerShowsTheJoystick) {
    Input& input = Input::Of(t.world);
    Vec2 centre(kWidth / 2.0f, kHeight / 2.0f);
    input.Feed(InputEvent::Down(centre));
    input.Feed(InputEvent::Up(centre));
    t.Frames(2);
    ASSERT_FALSE(Find("Canvas/StartMenu")->ActiveSelf()) << "the tap started the level";

    Vec2 at(kWidth / 2.0f, kHeight * 0.3f);
    Picture idle = Draw();
    input.Feed(InputEvent::Down(at));
    t.Frames(3);
    Picture held = Draw();
    // The same frame with the stick's object switched off: only the stick tells the two apart,
    // not the character and camera, which start moving under the finger.
    Find("Canvas/Joystick")->SetActive(false);
    Picture withoutStick = Draw();
    auto changedAround = [&](const Picture& a, const Picture& b) {
        int changed = 0;
        for (int dy = -5; dy <= 5; ++dy) {
            for (int dx = -5; dx <= 5; ++dx) {
                Vec2 p(at.x + dx, at.y + dy);
                changed += Distance(a.AtScreen(p), b.AtScreen(p)) > 40;
            }
        }
        return changed;
    };
    EXPECT_GT(changedAround(held, idle), 30) << "the joystick's knob under the finger";
    EXPECT_GT(changedAround(held, withoutStick), 30);
    input.Feed(InputEvent::Up(at));
    t.Frames(1);
}

TEST_F(LevelRenderTest, TheHousesPriceFloatsAboveItWithItsPictureAndCount) {
    // The camera has settled behind the character.
    t.Seconds(3.0f);
    GameObject* canvas = Find("Level1 House/Site/Canvas");
    Vec2 at = Project(canvas->GetTransform()->Position());
    ASSERT_TRUE(at.x > 6 && at.x < kWidth - 7 && at.y > 6 && at.y < kHeight - 7) << at.x << " " << at.y;
    Picture shown = Draw();
    canvas->SetActive(false);
    Picture hidden = Draw();
    int changed = 0;
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            Vec2 p(at.x + dx, at.y + dy);
            changed += Distance(shown.AtScreen(p), hidden.AtScreen(p)) > 40;
        }
    }
    EXPECT_GT(changed, 40) << "the price's item in the scene";
    Rect around{at.x - 10, at.y - 6, 20, 12};
    EXPECT_GT(shown.BrightIn(around, 200), 3) << "the count's white digits";
    EXPECT_GT(shown.BrightIn(around, 200), hidden.BrightIn(around, 200));
}

}  // namespace
}  // namespace isles
