#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReadContext.h"

namespace isles::testing {

// Reads editor fields as a scene file would; each reference read resolves to the next target.
class GivenReferences final : public FieldReadContext {
public:
    explicit GivenReferences(std::vector<Object*> targets) : _targets(std::move(targets)) {}
    std::string ReadReference(const nlohmann::json&, const ReferenceRequest& request,
                              std::function<void(Object*)> assign) override {
        if (_next >= _targets.size() || !request.accepts(_targets[_next])) {
            return "no fitting target given";
        }
        assign(_targets[_next++]);
        return {};
    }

private:
    std::vector<Object*> _targets;
    std::size_t _next = 0;
};

// Sets an editor field; reference fields (and lists of them) take their targets in order.
inline void SetField(Component& component, const std::string& name, const nlohmann::json& value,
                     std::vector<Object*> targets = {}) {
    const FieldInfo* field = component.Class().FindField(name);
    ASSERT_NE(field, nullptr) << name;
    GivenReferences context(std::move(targets));
    EXPECT_EQ(field->read(component, value, context), "") << name;
}

}  // namespace isles::testing
