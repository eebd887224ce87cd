#include <gmock/gmock.h>

#include <map>
#include <utility>

#include "tests/engine/physics/PhysicsFixture.h"

namespace isles {
namespace {

using testing::PhysicsTest;

// Keeps, per pair of object names, how many contacts began minus how many ended, as one side saw
// them, and notes any count that leaves 0 or 1.
struct Ledger {
    std::map<std::pair<std::string, std::string>, int> open;
    std::vector<std::string> faults;

    void Change(const std::string& self, const std::string& other, int by) {
        int& count = open[{self, other}];
        count += by;
        if (count < 0 || count > 1) {
            faults.push_back(self + " / " + other + " at " + std::to_string(count));
        }
    }
    // A collider that leaves the world ends its contacts without exits.
    void Drop(const std::string& name) {
        for (auto& [pair, count] : open) {
            if (pair.first == name || pair.second == name) {
                count = 0;
            }
        }
    }
    int Open() const {
        int total = 0;
        for (const auto& [pair, count] : open) {
            total += count;
        }
        return total;
    }
};

class Bookkeeper : public Component {
public:
    static void Describe(ClassInfo<Bookkeeper>& c) { c.Base<Component>(); }
    Ledger* ledger = nullptr;
    void OnTriggerEnter(Collider& other) override { Note(other, 1); }
    void OnTriggerExit(Collider& other) override { Note(other, -1); }
    void OnCollisionEnter(const Collision& c) override { Note(*c.collider, 1); }
    void OnCollisionExit(const Collision& c) override { Note(*c.collider, -1); }

private:
    void Note(Collider& other, int by) {
        ledger->Change(GetGameObject()->Name(), other.GetGameObject()->Name(), by);
    }
};

class ContactBalanceTest : public PhysicsTest {
protected:
    void Keep(GameObject* object) { object->AddComponent<Bookkeeper>()->ledger = &ledger; }
    Ledger ledger;
};

TEST_F(ContactBalanceTest, EveryContactThatBeginsEndsOnceInABusyScene) {
    Keep(Ground()->GetGameObject());
    std::vector<BoxCollider*> zones;
    for (int i = 0; i < 6; ++i) {
        zones.push_back(
            StaticBox("Zone" + std::to_string(i), {-5.0f + i * 2.0f, 1.0f, 0}, {1.5f, 2, 6}, true));
        Keep(zones.back()->GetGameObject());
    }
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 48; ++i) {
        Vec3 position{-6.0f + (i % 8) * 1.6f, 2.0f + (i / 8) * 1.2f, -2.0f + (i % 3) * 1.7f};
        Rigidbody* body = i % 4 == 0 ? Crate("Body" + std::to_string(i), position, {0.6f, 0.6f, 0.6f})
                                     : Ball("Body" + std::to_string(i), position, 0.3f);
        body->SetVelocity({(i % 5) - 2.0f, 0, (i % 7) - 3.0f});
        body->SetDrag(0.5f);
        Keep(body->GetGameObject());
        balls.push_back(body);
    }
    for (int step = 0; step < 400; ++step) {
        if (step % 9 == 0) {
            Rigidbody* body = balls[(step / 9 * 7) % balls.size()];
            GameObject* object = body->GetGameObject();
            if (object->ActiveSelf()) {
                object->SetActive(false);
                ledger.Drop(object->Name());
            } else {
                object->GetTransform()->SetPosition({0, 6, 0});
                object->SetActive(true);
            }
        }
        if (step % 50 == 25) {
            BoxCollider* zone = zones[(step / 50) % zones.size()];
            zone->SetEnabled(!zone->Enabled());
            if (!zone->Enabled()) {
                ledger.Drop(zone->GetGameObject()->Name());
            }
        }
        if (step % 40 == 0) {
            for (Rigidbody* body : balls) {
                body->AddForce({0, 6, 0}, ForceMode::VelocityChange);
            }
        }
        Steps(1);
    }
    EXPECT_THAT(ledger.faults, ::testing::IsEmpty());
    ASSERT_GT(ledger.Open(), 0);
    // Everything lifted far apart: every open contact ends, once.
    for (std::size_t i = 0; i < balls.size(); ++i) {
        balls[i]->GetTransform()->SetPosition({static_cast<float>(i) * 3.0f, 200, 0});
        balls[i]->SetVelocity({});
    }
    Steps(2);
    EXPECT_THAT(ledger.faults, ::testing::IsEmpty());
    EXPECT_EQ(ledger.Open(), 0);
}

}  // namespace
}  // namespace isles
