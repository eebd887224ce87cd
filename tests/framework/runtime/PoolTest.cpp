#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "framework/runtime/Pool.h"
#include "framework/runtime/PoolObject.h"
#include "framework/runtime/PoolWithSO.h"
#include "framework/runtime/PooledList.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using testing::TestWorld;

// A poolable object that counts its notifications.
class Piece : public IPoolObject {
public:
    explicit Piece(std::string name = "") : name(std::move(name)) {}
    void OnEnterPool() override { ++entered; }
    void OnExitPool() override { ++exited; }
    std::string name;
    int entered = 0;
    int exited = 0;
};

class BigPiece : public Piece {
public:
    using Piece::Piece;
};

// A key whose contents may equal another key's.
struct Kind {
    std::string name;
};

using KeyedPool = PoolWithSO<Kind, Piece>;

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { ClearAll(); }
    void TearDown() override { ClearAll(); }
    static void ClearAll() {
        Pool<Piece>::ForceClearAll();
        Pool<BigPiece>::ForceClearAll();
        KeyedPool::ForceClearAll();
    }

    // Makes a new piece each call, kept alive by the fixture.
    Piece* Make(const std::string& name) {
        made.push_back(std::make_unique<Piece>(name));
        return made.back().get();
    }

    std::vector<std::unique_ptr<Piece>> made;
};

TEST_F(PoolTest, HandsOutTheLongestWaitingObjectFirstThenWhatTheFactoryMakes) {
    Piece a("a");
    Piece b("b");
    Pool<Piece>::SetInPool(&a);
    Pool<Piece>::SetInPool(&b);
    auto factory = [this] { return Make("new"); };
    EXPECT_EQ(Pool<Piece>::GetFromPool(factory), &a);
    EXPECT_EQ(Pool<Piece>::GetFromPool(factory), &b);
    Piece* fresh = Pool<Piece>::GetFromPool(factory);
    EXPECT_EQ(fresh->name, "new");
    // Only pooled objects are told they leave the pool.
    EXPECT_EQ(a.exited, 1);
    EXPECT_EQ(fresh->entered + fresh->exited, 0);
}

TEST_F(PoolTest, AnObjectHandedInTwiceIsNotifiedTwiceAndStoredOnce) {
    Piece a;
    Pool<Piece>::SetInPool(&a);
    Pool<Piece>::SetInPool(&a);
    EXPECT_EQ(a.entered, 2);
    EXPECT_EQ(Pool<Piece>::Count(), 1u);
    EXPECT_EQ(Pool<Piece>::GetFromPool(nullptr), &a);
    EXPECT_EQ(Pool<Piece>::GetFromPool(nullptr), nullptr);
    // Handed out, it may come back.
    Pool<Piece>::SetInPool(&a);
    EXPECT_EQ(Pool<Piece>::Count(), 1u);
}

TEST_F(PoolTest, APoolOfABaseClassIsNotThePoolOfADerivedClass) {
    BigPiece big;
    Pool<BigPiece>::SetInPool(&big);
    EXPECT_EQ(Pool<Piece>::Count(), 0u);
    Piece* fromBase = Pool<Piece>::GetFromPool([this] { return Make("base"); });
    EXPECT_NE(fromBase, &big);
    EXPECT_EQ(Pool<BigPiece>::GetFromPool(nullptr), &big);
}

TEST_F(PoolTest, ForceClearAllForgetsWithoutNotifying) {
    Piece a;
    Pool<Piece>::SetInPool(&a);
    Pool<Piece>::ForceClearAll();
    EXPECT_EQ(Pool<Piece>::GetFromPool([this] { return Make("new"); })->name, "new");
    EXPECT_EQ(a.exited, 0);
}

TEST_F(PoolTest, KeyedPoolsAreSeparateForKeysWithEqualContents) {
    Kind first{"wood"};
    Kind second{"wood"};
    Piece a("a");
    Piece b("b");
    KeyedPool::SetInPool(&first, &a);
    KeyedPool::SetInPool(&second, &b);
    EXPECT_EQ(KeyedPool::GetFromPool(&second, nullptr), &b);
    EXPECT_EQ(KeyedPool::GetFromPool(&first, nullptr), &a);
    auto entries = KeyedPool::Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Id, &first);
    EXPECT_EQ(entries[1]->Id, &second);
}

TEST_F(PoolTest, AKeyedPoolHandsANewObjectOutThroughThePool) {
    Kind kind{"stone"};
    int factoryCalls = 0;
    auto factory = [&] {
        ++factoryCalls;
        KeyedPool::SetInPool(&kind, Make("made"));
    };
    Piece* fresh = KeyedPool::GetFromPool(&kind, factory);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->entered, 1);
    EXPECT_EQ(fresh->exited, 1);
    // The key's pool exists but is empty now: the factory runs again.
    EXPECT_NE(KeyedPool::GetFromPool(&kind, factory), fresh);
    EXPECT_EQ(factoryCalls, 2);
    // Front out, back in, no duplicates, as in the plain pool.
    Piece x("x");
    Piece y("y");
    KeyedPool::SetInPool(&kind, &x);
    KeyedPool::SetInPool(&kind, &y);
    KeyedPool::SetInPool(&kind, &x);
    EXPECT_EQ(x.entered, 2);
    EXPECT_EQ(KeyedPool::GetFromPool(&kind, factory), &x);
    EXPECT_EQ(KeyedPool::GetFromPool(&kind, factory), &y);
    EXPECT_EQ(factoryCalls, 2);
}

TEST_F(PoolTest, AKeyedRequestWhoseFactoryPutsNothingForTheKeyGivesNothing) {
    TestWorld t;
    Kind kind{"coal"};
    Kind other{"coal"};
    Piece stray;
    // Nothing at all, and an object for another key.
    EXPECT_EQ(KeyedPool::GetFromPool(&kind, [] {}), nullptr);
    EXPECT_EQ(KeyedPool::GetFromPool(&kind, [&] { KeyedPool::SetInPool(&other, &stray); }), nullptr);
    EXPECT_EQ(KeyedPool::GetFromPool(&kind, nullptr), nullptr);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 3u);
    EXPECT_EQ(KeyedPool::GetFromPool(&other, nullptr), &stray);
}

TEST_F(PoolTest, KeyedForceClearAllRemovesEveryKeyedPool) {
    Kind kind;
    Piece a;
    KeyedPool::SetInPool(&kind, &a);
    KeyedPool::ForceClearAll();
    EXPECT_TRUE(KeyedPool::Entries().empty());
    int factoryCalls = 0;
    KeyedPool::GetFromPool(&kind, [&] {
        ++factoryCalls;
        KeyedPool::SetInPool(&kind, &a);
    });
    EXPECT_EQ(factoryCalls, 1);
}

// A pooled component: entering and leaving the pool reach its OnEnter and OnExit.
class PooledPiece : public PoolObject {
public:
    static void Describe(ClassInfo<PooledPiece>& c) { c.Base<PoolObject>(); }
    void OnEnter() override { GetGameObject()->SetActive(false); }
    void OnExit() override { GetGameObject()->SetActive(true); }
};

TEST_F(PoolTest, PoolObjectComponentsReactThroughTheirEnterAndExitHooks) {
    TestWorld t;
    auto* piece = t.Create("Piece")->AddComponent<PooledPiece>();
    Pool<PooledPiece>::SetInPool(piece);
    EXPECT_FALSE(piece->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Pool<PooledPiece>::GetFromPool(nullptr), piece);
    EXPECT_TRUE(piece->GetGameObject()->ActiveSelf());
    Pool<PooledPiece>::ForceClearAll();
}

// Popping an empty pool would read a queue element that is not there: it stops the program.
TEST(PooledListDeathTest, PoppingAnEmptyListStops) {
    if (!kAssertsOn) {
        GTEST_SKIP() << "assertions are off in this build";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PooledList<int> list;
    int value = 1;
    list.PushBack(&value);
    EXPECT_EQ(list.PopFront(), &value);
    EXPECT_DEATH(list.PopFront(), "assertion failed: .*Empty\\(\\)");
}

}  // namespace
}  // namespace isles
