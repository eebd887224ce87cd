#include <gtest/gtest.h>

#include <array>

#include "engine/physics/Collider.h"
#include "framework/signals/OnSwitchControl.h"
#include "game/travel/Cannon.h"
#include "game/travel/CannonTransformer.h"
#include "game/travel/CannonTrigger.h"
#include "game/travel/ShootByCannon.h"
#include "game/travel/ShootWithSliderValue.h"
#include "game/travel/Trajectory.h"
#include "tests/game/player/PlayerScene.h"
#include "tests/support/MathExpect.h"

namespace isles {
namespace {

using testing::SameRotation;
using testing::VecNear;

// The test island with a cannon at (4, 0, 0): barrel 1 unit up, muzzle 1 unit above the barrel
// (world (4, 2, 0)), entry volume 2 units to its -x side; a second cannon whose volume stays
// (it may not be hidden) stands at (-6, 0, -6).
class CannonTest : public testing::PlayerScene {
protected:
    void SetUp() override {
        Load("Cannon.json");
        cannon = Find<Cannon>("Cannon");
        other = Find<Cannon>("OtherCannon");
        barrel = Find<CannonTransformer>("Cannon/Barrel");
        otherBarrel = Find<CannonTransformer>("OtherCannon/Barrel");
        muzzle = t.scene().FindObject("Cannon/Barrel/Muzzle")->GetTransform();
    }

    template <typename T>
    T* Find(const std::string& path) {
        GameObject* object = t.scene().FindObject(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    Vec3 BarrelAngles(const CannonTransformer* b) const { return b->GetTransform()->LocalEulerAngles(); }
    Quat BarrelRotation(const CannonTransformer* b) const { return b->GetTransform()->LocalRotation(); }

    // Takes the character in through the cannon and waits until it sits at the muzzle.
    void Board() {
        cannon->ShootCannon(player, {});
        t.Seconds(Cannon::kEntrySeconds + 0.05f);
    }
    // The slider stops at value for the character.
    void StopSlider(float value) {
        probe->Fire(ShootWithSliderValue(value, player, ShootByCannon(player, {}, {0, 20, 30}, 2.0f)));
    }

    Cannon* cannon = nullptr;
    Cannon* other = nullptr;
    CannonTransformer* barrel = nullptr;
    CannonTransformer* otherBarrel = nullptr;
    Transform* muzzle = nullptr;
};

TEST_F(CannonTest, TheEntryArcHopsFromTheCharacterIntoTheMuzzle) {
    std::array<Vec3, 3> path = cannon->ReturnPath({0, 0, 0});
    EXPECT_TRUE(VecNear(path[0], {0, 0, 0}));
    EXPECT_TRUE(VecNear(path[1], {2, 4.5f, 0}));
    EXPECT_TRUE(VecNear(path[2], {4, 2, 0}));
    // The muzzle is read at the call: a swung barrel moves the hop's end.
    muzzle->SetPosition({4, 3, 1});
    EXPECT_TRUE(VecNear(cannon->ReturnPath({2, 1, 1})[1], {3, 5.5f, 1}));
}

TEST_F(CannonTest, TheCharacterHopsInForASecondThenTheShotIsPrepared) {
    int arrived = 0;
    cannon->ShootCannon(player, [&arrived] { ++arrived; });
    EXPECT_FALSE(player->CanControl());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_EQ(tr()->Parent(), muzzle);
    EXPECT_TRUE(TriggerSet("Flip"));
    EXPECT_TRUE(VecNear(tr()->Position(), {0, 0, 0}));

    t.Seconds(0.5f);
    EXPECT_EQ(arrived, 0);
    EXPECT_TRUE(Fired("ShootByCannon").empty());
    // Halfway along the hop the character is up in the air between its start and the muzzle.
    EXPECT_GT(tr()->Position().y, 2.5f);

    t.Seconds(0.55f);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(VecNear(tr()->Position(), {4, 2, 0}, 1e-3f));
    ASSERT_EQ(Fired("ShootByCannon").size(), 1u);
    nlohmann::json shot = Fired("ShootByCannon")[0];
    EXPECT_EQ(shot["_force"], nlohmann::json::array({0, 20, 30}));
    EXPECT_EQ(shot["_shootDuration"], 2.0f);
    EXPECT_TRUE(shot["path"].empty());
    EXPECT_TRUE(shot["player"]);
    // The movement handler answers with the slider; the character waits at the muzzle.
    EXPECT_EQ(Fired("EvaluateSlider").size(), 1u);
    t.Seconds(3.0f);
    EXPECT_TRUE(VecNear(tr()->Position(), {4, 2, 0}, 1e-3f));
    EXPECT_NE(player->State(), PlayerState::Fly);
}

TEST_F(CannonTest, WalkingIntoTheEntryVolumeTakesTheCharacterInOnce) {
    auto* volume = t.scene().FindObject("Cannon/Aura")->GetComponent<Collider>();
    // Something else passing through is not taken in.
    GameObject* crate = Box("Crate", {2, 1, 0}, {0.5f, 0.5f, 0.5f});
    crate->AddComponent<Rigidbody>();
    t.Frames(3);
    EXPECT_TRUE(volume->Enabled());
    crate->SetActive(false);

    tr()->SetPosition({1.5f, 0, 0});
    t.Frames(2);
    EXPECT_FALSE(volume->Enabled());
    EXPECT_EQ(tr()->Parent(), muzzle);
    t.Seconds(1.0f);
    EXPECT_TRUE(volume->Enabled());
    EXPECT_TRUE(VecNear(tr()->Position(), {4, 2, 0}, 1e-3f));
    t.Seconds(1.0f);
    EXPECT_EQ(Fired("ShootByCannon").size(), 1u);
}

TEST_F(CannonTest, TheBarrelSwingsUpReleasesHoldsAndSwingsBack) {
    Quat rest = BarrelRotation(barrel);
    Quat up = Quat::Euler(barrel->TargetRotation());
    Board();
    fired.clear();
    StopSlider(1.0f);
    t.Seconds(0.15f);
    EXPECT_FALSE(SameRotation(BarrelRotation(barrel), rest, 1e-2f));
    EXPECT_FALSE(SameRotation(BarrelRotation(barrel), up, 1e-2f));
    EXPECT_TRUE(Fired("OnSwitchControl").empty());
    t.Seconds(0.17f);
    EXPECT_TRUE(SameRotation(BarrelRotation(barrel), up));
    EXPECT_EQ(Fired("OnSwitchControl").size(), 2u) << "one release from each active cannon";
    t.Seconds(0.95f);  // 1.27 s
    EXPECT_TRUE(SameRotation(BarrelRotation(barrel), up));
    t.Seconds(0.5f);  // 1.77 s
    EXPECT_FALSE(SameRotation(BarrelRotation(barrel), up, 1e-2f));
    EXPECT_FALSE(SameRotation(BarrelRotation(barrel), rest, 1e-2f));
    t.Seconds(0.55f);  // 2.32 s
    EXPECT_TRUE(SameRotation(BarrelRotation(barrel), rest));
}

TEST_F(CannonTest, TheReleaseLetsTheCharacterFlyFreeAndUpright) {
    tr()->SetEulerAngles({0, 90, 0});
    Board();
    fired.clear();
    StopSlider(0.5f);
    t.Seconds(0.28f);
    EXPECT_EQ(tr()->Parent(), muzzle);
    EXPECT_TRUE(body->IsKinematic());
    t.Seconds(0.05f);
    EXPECT_EQ(tr()->Parent(), nullptr);
    EXPECT_EQ(player->State(), PlayerState::Fly);
    EXPECT_TRUE(player->CanControl());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FALSE(player->IsCheckingFall());
    EXPECT_TRUE(TriggerSet("Float"));
    ASSERT_FALSE(Fired("OnSwitchControl").empty());
    EXPECT_EQ(Fired("OnSwitchControl")[0]["value"], true);
    t.Seconds(1.0f);
    EXPECT_TRUE(SameRotation(tr()->Rotation(), Quat::Identity(), 1e-3f));
}

TEST_F(CannonTest, EveryActiveCannonWithABarrelAnswersAStoppedSlider) {
    Board();
    StopSlider(1.0f);
    t.Seconds(0.35f);
    EXPECT_TRUE(SameRotation(BarrelRotation(otherBarrel), Quat::Euler(otherBarrel->TargetRotation())));

    // A cannon whose object is switched off neither swings nor releases anything.
    t.Seconds(3.0f);
    other->GetGameObject()->SetActive(false);
    Quat rest = BarrelRotation(otherBarrel);
    tr()->SetPosition({0, 0, 0});
    Board();
    fired.clear();
    StopSlider(1.0f);
    t.Seconds(0.35f);
    EXPECT_TRUE(SameRotation(BarrelRotation(otherBarrel), rest));
    EXPECT_EQ(Fired("OnSwitchControl").size(), 1u);
}

TEST_F(CannonTest, TheTakerHidesAndShowsOnlyVolumesThatMayJump) {
    GameObject* aura = t.scene().FindObject("Cannon/Aura");
    GameObject* fixedAura = t.scene().FindObject("OtherCannon/Aura");
    cannon->SwitchAuraState(false);
    other->SwitchAuraState(false);
    EXPECT_FALSE(aura->ActiveSelf());
    EXPECT_TRUE(fixedAura->ActiveSelf());
    cannon->SwitchAuraState(true);
    EXPECT_TRUE(aura->ActiveSelf());
}

TEST_F(CannonTest, ItsTakerZoneIsSwitchedAndPayingInThereHidesTheEntryVolumeUntilASecondAfter) {
    GameObject* zone = t.scene().FindObject("Cannon/TakerZone");
    GameObject* aura = t.scene().FindObject("Cannon/Aura");
    cannon->SwitchState(false);
    EXPECT_FALSE(zone->ActiveSelf());
    cannon->SwitchState(true);
    EXPECT_TRUE(zone->ActiveSelf());
    // A cannon without a taker zone has nothing to switch.
    other->SwitchState(false);

    tr()->SetPosition({7, 0, 0});
    t.Frames(2);
    EXPECT_FALSE(aura->ActiveSelf());
    tr()->SetPosition({0, 0, 4});
    t.Seconds(0.9f);
    EXPECT_FALSE(aura->ActiveSelf());
    t.Seconds(0.2f);
    EXPECT_TRUE(aura->ActiveSelf());
}

TEST_F(CannonTest, TheCannonAimsItsPreviewAtItsIsland) {
    auto* trajectory = cannon->GetComponent<Trajectory>();
    ASSERT_NE(trajectory->GetTarget(), nullptr);
    EXPECT_EQ(trajectory->GetTarget(), t.scene().FindObject("Target")->GetTransform());
}

}  // namespace
}  // namespace isles
