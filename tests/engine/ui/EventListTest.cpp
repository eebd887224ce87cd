#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/EventList.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using testing::TestWorld;

std::vector<std::string>* probeCalls = nullptr;

// A component with methods an event list can name.
class EventProbe : public Component {
public:
    static void Describe(ClassInfo<EventProbe>& c) {
        c.Base<Component>();
        c.Method("OnPressNext", &EventProbe::OnPressNext);
        c.Method("Fail", &EventProbe::Fail);
    }
    void OnPressNext() { probeCalls->push_back(GetGameObject()->Name() + ".OnPressNext"); }
    void Fail() { throw std::runtime_error("no next level"); }
};

class EventListTest : public ::testing::Test {
protected:
    void SetUp() override { probeCalls = &calls; }
    void TearDown() override { probeCalls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(EventListTest, InvokeResolvesEachEntryWhenItRuns) {
    TestWorld t;
    EventList list(
        {{"Canvas/WinPanel", "EventProbe", "OnPressNext"}, {"Other", "EventProbe", "OnPressNext"}});
    // The objects come after the list: entries are looked up at call time.
    GameObject* canvas = t.Create("Canvas");
    t.Create("WinPanel", canvas->GetTransform())->AddComponent<EventProbe>();
    t.Create("Other")->AddComponent<EventProbe>();
    list.Invoke(t.scene());
    EXPECT_THAT(calls, ElementsAre("WinPanel.OnPressNext", "Other.OnPressNext"));
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
}

TEST_F(EventListTest, EntryThatResolvesToNothingIsLoggedAndTheRestRun) {
    struct Case {
        EventEntry entry;
        const char* reason;
    };
    const Case cases[] = {
        {{"Canvas/Missing", "EventProbe", "OnPressNext"}, "no object 'Canvas/Missing' in scene 'Test'"},
        {{"Panel", "NoSuchClass", "OnPressNext"}, "no registered class is named 'NoSuchClass'"},
        {{"Bare", "EventProbe", "OnPressNext"}, "'Bare' has no EventProbe component"},
        {{"Panel", "EventProbe", "OnPressPrevious"}, "EventProbe has no method 'OnPressPrevious'"},
        {{"Panel", "EventProbe", "Fail"}, "failed: no next level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        calls.clear();
        TestWorld t;
        GameObject* canvas = t.Create("Canvas");
        t.Create("Panel", canvas->GetTransform());
        t.Create("Panel")->AddComponent<EventProbe>();
        t.Create("Bare");
        EventList list({c.entry, {"Panel", "EventProbe", "OnPressNext"}});
        list.Invoke(t.scene());
        EXPECT_THAT(calls, ElementsAre("Panel.OnPressNext"));
        ASSERT_EQ(t.log.Count(LogLevel::Error), 1u);
        std::string error = t.log.Texts(LogLevel::Error).front();
        EXPECT_THAT(error, ::testing::HasSubstr(
                               fmt::format("'{}' {}.{}", c.entry.object, c.entry.component, c.entry.method)));
        EXPECT_THAT(error, ::testing::HasSubstr(c.reason));
    }
}

TEST(EventListCodecTest, ReadsAndWritesEntries) {
    FieldReadContext context;
    nlohmann::json j = nlohmann::json::parse(
        R"([{"object": "Canvas/WinPanel", "component": "FinishView", "method": "OnPressNext"}])");
    EventList list;
    ASSERT_EQ(FieldCodec<EventList>::Read(j, list, context), "");
    EXPECT_THAT(list.Entries(), ElementsAre(EventEntry{"Canvas/WinPanel", "FinishView", "OnPressNext"}));
    EXPECT_EQ(FieldCodec<EventList>::Write(list), j);
}

TEST(EventListCodecTest, RejectsMalformedEntriesSayingWhere) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"object": "A"})", "expected a list"},
        {R"(["A"])", "[0]: expected an object"},
        {R"([{"object": "A", "component": "B"}])", "[0].method: expected a non-empty string"},
        {R"([{"object": "A", "component": 3, "method": "C"}])", "[0].component: expected a non-empty string"},
        {R"([{"object": "", "component": "B", "method": "C"}])", "[0].object: expected a non-empty string"},
        {R"([{"object": "A", "component": "B", "method": "C"},
             {"object": "A", "component": "B", "method": "C", "argument": 1}])",
         "[1]: unknown key \"argument\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        FieldReadContext context;
        EventList list({{"Kept", "B", "C"}});
        std::string error = FieldCodec<EventList>::Read(nlohmann::json::parse(c.json), list, context);
        EXPECT_THAT(error, ::testing::HasSubstr(c.error));
        EXPECT_EQ(list.Entries().size(), 1u) << "a rejected value leaves the field as it was";
    }
}

}  // namespace
}  // namespace isles
