#include "framework/di/GeneralInstaller.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/di/InjectedMono.h"
#include "framework/di/ServiceList.h"
#include "framework/signals/SignalBus.h"

namespace isles {

namespace {

using Visit = std::function<bool(Component&)>;

// A field registered under several marks is filled by the first of In, Get, GetChild, Find only.
bool IsOutranked(const std::vector<ReferenceInfo>& table, const ReferenceInfo& reference) {
    for (const ReferenceInfo& other : table) {
        bool earlier = &other < &reference;
        if (&other != &reference && other.name == reference.name &&
            (other.mark < reference.mark || (earlier && other.mark == reference.mark))) {
            return true;
        }
    }
    return false;
}

// Whether a reference accepts a component depends on the component's class alone. Answers are
// kept in a small direct-mapped table (class tables live for the whole run, and injection runs on
// the main thread only): the cast behind them compares type names as text, and a Find field asks
// it of every component in the scene.
bool Accepts(const ReferenceInfo& reference, Component& component) {
    struct Answer {
        const ReferenceInfo* reference = nullptr;
        const ClassInfoBase* type = nullptr;
        bool accepted = false;
    };
    constexpr int kBits = 10;
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    static std::array<Answer, 1 << kBits> answers;
    const ClassInfoBase* type = &component.Class();
    std::uint64_t key =
        reinterpret_cast<std::uintptr_t>(&reference) * kMix ^ reinterpret_cast<std::uintptr_t>(type);
    Answer& answer = answers[(key * kMix) >> (64 - kBits)];
    if (answer.reference != &reference || answer.type != type) {
        answer = Answer{&reference, type, reference.accepts(&component)};
    }
    return answer.accepted;
}

// Where a lookup mark searches, visiting components in hierarchy order until visit says stop.
void VisitScope(ReferenceMark mark, bool includeInactive, const GameObject& object, const Visit& visit) {
    switch (mark) {
        case ReferenceMark::Get:
            // The object's own components come first in its hierarchy walk.
            object.VisitHierarchy(true, [&](Component& component) {
                return component.GetGameObject() == &object && visit(component);
            });
            break;
        case ReferenceMark::GetChild:
            object.VisitHierarchy(includeInactive, visit);
            break;
        case ReferenceMark::Find:
            object.GetScene()->VisitHierarchy(false, visit);
            break;
        case ReferenceMark::In:
            break;
    }
}

void InjectLookup(Component& to, const ReferenceInfo& reference) {
    const GameObject& object = *to.GetGameObject();
    switch (reference.shape) {
        case ReferenceShape::List:
            Log::Error(reference.mark == ReferenceMark::GetChild ? "Not support for list"
                                                                 : "No support for list");
            return;
        case ReferenceShape::Array: {
            std::vector<Component*> found;
            VisitScope(reference.mark, false, object, [&](Component& component) {
                if (Accepts(reference, component)) {
                    found.push_back(&component);
                }
                return true;
            });
            reference.assignArray(to, found);
            return;
        }
        case ReferenceShape::Single: {
            Component* found = nullptr;
            // A single GetChild field also looks into inactive descendants.
            VisitScope(reference.mark, true, object, [&](Component& component) {
                if (Accepts(reference, component)) {
                    found = &component;
                }
                return found == nullptr;
            });
            reference.assignComponent(to, found);
            return;
        }
    }
}

}  // namespace

void GeneralInstaller::Inject(InjectedMono& to, const ServiceList& injection) const {
    for (const ClassInfoBase* info = &to.Class(); info; info = info->BaseClass()) {
        for (const ReferenceInfo& reference : info->References()) {
            if (IsOutranked(info->References(), reference)) {
                continue;
            }
            if (reference.mark != ReferenceMark::In) {
                InjectLookup(to, reference);
            } else if (reference.shape == ReferenceShape::Single) {
                // No service is a collection, so only single In fields can match.
                if (void* service = injection.FindExact(reference.pointerType)) {
                    reference.assignExact(to, service);
                }
            }
        }
    }
}

void GeneralInstaller::SubscribeSignals(SignalBus& signalBus, Component& to) const {
    for (const ClassInfoBase* info = &to.Class(); info; info = info->BaseClass()) {
        for (const HandlerInfo& handler : info->Handlers()) {
            signalBus.Sub(handler.parameterType, to, handler);
        }
    }
}

void GeneralInstaller::UnSubscribeSignals(SignalBus& signalBus, Component& to) const {
    const void* identity = ObjectIdentity(&to);
    for (const ClassInfoBase* info = &to.Class(); info; info = info->BaseClass()) {
        for (const HandlerInfo& handler : info->Handlers()) {
            signalBus.UnSub(handler.parameterType, identity, handler.identity);
        }
    }
}

}  // namespace isles
