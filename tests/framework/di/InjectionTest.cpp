#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "framework/di/InjectedMono.h"
#include "framework/di/MonoDI.h"
#include "framework/di/SingleMono.h"
#include "framework/runtime/WaitSystem.h"
#include "tests/framework/LevelScene.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::LoadLevel;
using testing::TestWorld;

class Service : public Component {
public:
    static void Describe(ClassInfo<Service>& c) { c.Base<Component>(); }
};

class SpecialService : public Service {
public:
    static void Describe(ClassInfo<SpecialService>& c) { c.Base<Service>(); }
};

class Part : public Component {
public:
    static void Describe(ClassInfo<Part>& c) { c.Base<Component>(); }
};

class SpecialPart : public Part {
public:
    static void Describe(ClassInfo<SpecialPart>& c) { c.Base<Part>(); }
};

// One field for each mark and shape.
class Consumer : public InjectedMono {
public:
    static void Describe(ClassInfo<Consumer>& c) {
        c.Base<InjectedMono>();
        c.In("_service", &Consumer::_service);
        c.In("_specialService", &Consumer::_specialService);
        c.In("_waitSystem", &Consumer::_waitSystem);
        c.In("_services", &Consumer::_services);
        c.Find("_foundService", &Consumer::_foundService);
        c.Get("_part", &Consumer::_part);
        c.Get("_parts", &Consumer::_parts);
        c.Get("_partList", &Consumer::_partList);
        c.GetChild("_childPart", &Consumer::_childPart);
        c.GetChild("_childParts", &Consumer::_childParts);
        c.GetChild("_childPartList", &Consumer::_childPartList);
        c.Find("_foundPart", &Consumer::_foundPart);
        c.Find("_foundParts", &Consumer::_foundParts);
        c.Find("_foundPartList", &Consumer::_foundPartList);
    }

    SignalBus* Bus() const { return _signalBus; }

    Service* _service = nullptr;
    SpecialService* _specialService = nullptr;
    WaitSystem* _waitSystem = nullptr;
    std::vector<Service*> _services;
    Service* _foundService = nullptr;
    Part* _part = nullptr;
    std::vector<Part*> _parts;
    std::list<Part*> _partList;
    Part* _childPart = nullptr;
    std::vector<Part*> _childParts;
    std::list<Part*> _childPartList;
    Part* _foundPart = nullptr;
    std::vector<Part*> _foundParts;
    std::list<Part*> _foundPartList;
};

// Marks of a subclass add to those of its base.
class DerivedConsumer : public Consumer {
public:
    static void Describe(ClassInfo<DerivedConsumer>& c) {
        c.Base<Consumer>();
        c.Get("_ownPart", &DerivedConsumer::_ownPart);
    }
    Part* _ownPart = nullptr;
};

TEST(InjectionTest, InFieldsReceiveTheFirstServiceOfExactlyTheirClass) {
    TestWorld t;
    Service* first = nullptr;
    SpecialService* special = nullptr;
    Consumer* consumer = nullptr;
    Service* decoy = nullptr;
    LoadLevel(t, [&](Scene& scene, GameObject& system) {
        special = system.AddComponent<SpecialService>();
        first = system.AddComponent<Service>();
        scene.CreateObject("Helpers", system.GetTransform())->AddComponent<Service>();
        decoy = scene.CreateObject("Decoy")->AddComponent<Service>();
        consumer = scene.CreateObject("Host")->AddComponent<DerivedConsumer>();
        consumer->_services = {decoy};
    });
    EXPECT_EQ(consumer->_service, first);
    EXPECT_EQ(consumer->_specialService, special);
    EXPECT_EQ(consumer->_waitSystem, t.scene().FindObjectOfType<WaitSystem>());
    EXPECT_NE(consumer->Bus(), nullptr);
    // No service is an array, so an array In field is left as it was.
    EXPECT_THAT(consumer->_services, ElementsAre(decoy));
    // Find accepts subclasses and takes the first in hierarchy order.
    EXPECT_EQ(consumer->_foundService, special);
}

TEST(InjectionTest, AnInFieldOfABaseClassIgnoresASubclassServiceAndKeepsItsValue) {
    TestWorld t;
    SpecialService* special = nullptr;
    Service* decoy = nullptr;
    Consumer* consumer = nullptr;
    LoadLevel(t, [&](Scene& scene, GameObject& system) {
        special = system.AddComponent<SpecialService>();
        decoy = scene.CreateObject("Decoy")->AddComponent<Service>();
        consumer = scene.CreateObject("Host")->AddComponent<Consumer>();
        consumer->_service = decoy;
    });
    EXPECT_EQ(consumer->_service, decoy);
    EXPECT_EQ(consumer->_specialService, special);
    EXPECT_EQ(consumer->_foundService, special);
}

TEST(InjectionTest, AServiceDestroyedAfterTheListWasBuiltIsSkipped) {
    TestWorld t;
    Service* first = nullptr;
    Service* second = nullptr;
    LoadLevel(t, [&](Scene& scene, GameObject& system) {
        first = scene.CreateObject("First", system.GetTransform())->AddComponent<Service>();
        second = scene.CreateObject("Second", system.GetTransform())->AddComponent<Service>();
        scene.CreateObject("Host")->AddComponent<Consumer>();
    });
    t.Frames(1);
    Destroy(first->GetGameObject());
    t.Frames(1);
    auto* late = t.scene().CreateObject("Late")->AddComponent<Consumer>();
    EXPECT_EQ(late->_service, second);
}

// Host [Part p0, Consumer, SpecialPart p1]
//   ActiveChild [Part p2]
//   InactiveChild (inactive) [Part p3]
// Elsewhere [Part p4]
// Hidden (inactive) [Part p5]
// Holder [Consumer]
//   Shelf (inactive) [Part p6]
// Bare [Consumer]
struct LookupScene {
    std::vector<Part*> p;
    Consumer* host = nullptr;
    Consumer* holder = nullptr;
    Consumer* bare = nullptr;
    Part* editorSet = nullptr;

    void Build(Scene& scene) {
        auto part = [&](GameObject* object) -> Part* {
            p.push_back(object->AddComponent<Part>());
            return p.back();
        };
        GameObject* hostObject = scene.CreateObject("Host");
        part(hostObject);
        host = hostObject->AddComponent<Consumer>();
        p.push_back(hostObject->AddComponent<SpecialPart>());
        part(scene.CreateObject("ActiveChild", hostObject->GetTransform()));
        GameObject* inactiveChild = scene.CreateObject("InactiveChild", hostObject->GetTransform());
        inactiveChild->SetActive(false);
        part(inactiveChild);
        part(scene.CreateObject("Elsewhere"));
        GameObject* hidden = scene.CreateObject("Hidden");
        hidden->SetActive(false);
        part(hidden);
        GameObject* holderObject = scene.CreateObject("Holder");
        holder = holderObject->AddComponent<Consumer>();
        GameObject* shelf = scene.CreateObject("Shelf", holderObject->GetTransform());
        shelf->SetActive(false);
        part(shelf);
        bare = scene.CreateObject("Bare")->AddComponent<Consumer>();
        // As if set in the editor: lookups replace whatever the field held.
        editorSet = p[4];
        bare->_part = editorSet;
        bare->_childPart = editorSet;
        bare->_parts = {editorSet};
        for (Consumer* consumer : {host, holder, bare}) {
            consumer->_partList = {editorSet};
            consumer->_childPartList = {editorSet};
            consumer->_foundPartList = {editorSet};
        }
    }
};

TEST(InjectionTest, LookupMarksSearchTheirScopeAndAcceptSubclasses) {
    TestWorld t;
    LookupScene s;
    LoadLevel(t, [&](Scene& scene, GameObject&) { s.Build(scene); });
    const std::vector<Part*>& p = s.p;

    struct Case {
        const char* what;
        Consumer* consumer;
        Part* single;
        std::vector<Part*> array;
        Part* Consumer::*singleField;
        std::vector<Part*> Consumer::*arrayField;
    };
    const Case cases[] = {
        {"Get on the host", s.host, p[0], {p[0], p[1]}, &Consumer::_part, &Consumer::_parts},
        {"GetChild on the host",
         s.host,
         p[0],
         {p[0], p[1], p[2]},
         &Consumer::_childPart,
         &Consumer::_childParts},
        {"Find from the host",
         s.host,
         p[0],
         {p[0], p[1], p[2], p[4]},
         &Consumer::_foundPart,
         &Consumer::_foundParts},
        {"Get on the holder", s.holder, nullptr, {}, &Consumer::_part, &Consumer::_parts},
        {"GetChild on the holder (inactive child)",
         s.holder,
         p[6],
         {},
         &Consumer::_childPart,
         &Consumer::_childParts},
        {"Get over editor data", s.bare, nullptr, {}, &Consumer::_part, &Consumer::_parts},
        {"GetChild over editor data", s.bare, nullptr, {}, &Consumer::_childPart, &Consumer::_childParts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.consumer->*c.singleField, c.single);
        EXPECT_EQ(c.consumer->*c.arrayField, c.array);
    }
}

TEST(InjectionTest, ListShapedFieldsLogAndKeepTheirValueEachTimeAComponentIsCreated) {
    TestWorld t;
    LookupScene s;
    LoadLevel(t, [&](Scene& scene, GameObject&) { s.Build(scene); });
    // Three consumers at load.
    EXPECT_THAT(t.log.Texts(LogLevel::Error),
                ElementsAre("No support for list", "Not support for list", "No support for list",
                            "No support for list", "Not support for list", "No support for list",
                            "No support for list", "Not support for list", "No support for list"));
    for (Consumer* consumer : {s.host, s.holder, s.bare}) {
        EXPECT_THAT(consumer->_partList, ElementsAre(s.editorSet));
        EXPECT_THAT(consumer->_childPartList, ElementsAre(s.editorSet));
        EXPECT_THAT(consumer->_foundPartList, ElementsAre(s.editorSet));
    }
}

TEST(InjectionTest, MarksOfBaseClassesAreFilledToo) {
    TestWorld t;
    Part* part = nullptr;
    DerivedConsumer* consumer = nullptr;
    LoadLevel(t, [&](Scene& scene, GameObject&) {
        GameObject* host = scene.CreateObject("Host");
        part = host->AddComponent<Part>();
        consumer = host->AddComponent<DerivedConsumer>();
    });
    EXPECT_EQ(consumer->_ownPart, part);
    EXPECT_EQ(consumer->_part, part);
    EXPECT_NE(consumer->Bus(), nullptr);
}

// A field registered under two marks: only the first of In, Get, GetChild, Find counts.
class DoubleMarked : public InjectedMono {
public:
    static void Describe(ClassInfo<DoubleMarked>& c) {
        c.Base<InjectedMono>();
        c.Get("_service", &DoubleMarked::_service);
        c.In("_service", &DoubleMarked::_service);
    }
    Service* _service = nullptr;
};

TEST(InjectionTest, AFieldWithSeveralMarksIsFilledByTheFirstMarkOnly) {
    for (bool systemHasService : {true, false}) {
        SCOPED_TRACE(systemHasService ? "service on the system object" : "no service");
        TestWorld t;
        Service* onSystem = nullptr;
        Service* own = nullptr;
        DoubleMarked* marked = nullptr;
        Service* decoy = nullptr;
        LoadLevel(t, [&](Scene& scene, GameObject& system) {
            if (systemHasService) {
                onSystem = system.AddComponent<Service>();
            }
            decoy = scene.CreateObject("Decoy")->AddComponent<Service>();
            GameObject* host = scene.CreateObject("Host");
            own = host->AddComponent<Service>();
            marked = host->AddComponent<DoubleMarked>();
            marked->_service = decoy;
        });
        EXPECT_EQ(marked->_service, systemHasService ? onSystem : decoy);
    }
}

class Singleton : public SingleMono {
public:
    static void Describe(ClassInfo<Singleton>& c) { c.Base<SingleMono>(); }
};

class SingletonUser : public InjectedMono {
public:
    static void Describe(ClassInfo<SingletonUser>& c) {
        c.Base<InjectedMono>();
        c.In("_singleton", &SingletonUser::_singleton);
    }
    Singleton* _singleton = nullptr;
};

TEST(InjectionTest, SceneSingletonsActiveWhenTheServiceListIsBuiltAreServices) {
    TestWorld t;
    Singleton* active = nullptr;
    SingletonUser* user = nullptr;
    LoadLevel(t, [&](Scene& scene, GameObject&) {
        user = scene.CreateObject("User")->AddComponent<SingletonUser>();
        active = scene.CreateObject("Camera")->AddComponent<Singleton>();
    });
    EXPECT_EQ(user->_singleton, active);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
}

TEST(InjectionTest, SingletonsInactiveOrCreatedAfterTheServiceListWasBuiltAreNotServices) {
    TestWorld t;
    GameObject* sleeping = nullptr;
    LoadLevel(t, [&](Scene& scene, GameObject&) {
        sleeping = scene.CreateObject("Sleeping");
        sleeping->SetActive(false);
        sleeping->AddComponent<Singleton>();
        scene.CreateObject("User")->AddComponent<SingletonUser>();
    });
    t.Frames(1);
    sleeping->SetActive(true);
    t.scene().CreateObject("Late")->AddComponent<Singleton>();
    auto* user = t.scene().CreateObject("LateUser")->AddComponent<SingletonUser>();
    EXPECT_EQ(user->_singleton, nullptr);
}

TEST(InjectionTest, ASingletonOnTheSystemObjectIsLoggedOnceAndStillOffered) {
    TestWorld t;
    Singleton* misplaced = nullptr;
    SingletonUser* first = nullptr;
    SingletonUser* second = nullptr;
    LoadLevel(t, [&](Scene& scene, GameObject& system) {
        misplaced = scene.CreateObject("Camera", system.GetTransform())->AddComponent<Singleton>();
        first = scene.CreateObject("First")->AddComponent<SingletonUser>();
        second = scene.CreateObject("Second")->AddComponent<SingletonUser>();
    });
    ASSERT_EQ(t.log.Count(LogLevel::Error), 1u);
    EXPECT_THAT(
        t.log.Texts(LogLevel::Error)[0],
        ::testing::HasSubstr("must not be put into the system object's template; use a plain component"));
    EXPECT_EQ(first->_singleton, misplaced);
    EXPECT_EQ(second->_singleton, misplaced);
}

TEST(InjectionTest, AComponentInASceneWithoutContainerIsReportedAndLeftAlone) {
    TestWorld t;
    auto* consumer = t.Create("Host")->AddComponent<Consumer>();
    EXPECT_EQ(consumer->Bus(), nullptr);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error,
                               "Consumer on 'Host' cannot be injected: scene 'Test' has no active MonoDI"));
    t.Frames(2);
}

}  // namespace
}  // namespace isles
