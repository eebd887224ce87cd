#include "engine/core/ClassInfo.h"

#include <cxxabi.h>

#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace isles {

namespace {

struct RegistryState {
    std::mutex mutex;
    std::map<std::string, const ClassInfoBase*> byName;
};

RegistryState& Registry() {
    static RegistryState state;
    return state;
}

}  // namespace

bool ClassInfoBase::IsA(const ClassInfoBase& other) const {
    for (const ClassInfoBase* info = this; info; info = info->_base) {
        if (info == &other) {
            return true;
        }
    }
    return false;
}

const FieldInfo* ClassInfoBase::FindField(const std::string& name) const {
    for (const ClassInfoBase* info = this; info; info = info->_base) {
        for (const FieldInfo& field : info->_fields) {
            if (field.name == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

const MethodInfo* ClassInfoBase::FindMethod(const std::string& name) const {
    for (const ClassInfoBase* info = this; info; info = info->_base) {
        for (const MethodInfo& method : info->_methods) {
            if (method.name == name) {
                return &method;
            }
        }
    }
    return nullptr;
}

const ClassInfoBase* ClassRegistry::FindByName(const std::string& name) {
    RegistryState& state = Registry();
    std::lock_guard lock(state.mutex);
    auto found = state.byName.find(name);
    return found == state.byName.end() ? nullptr : found->second;
}

std::vector<const ClassInfoBase*> ClassRegistry::All() {
    RegistryState& state = Registry();
    std::lock_guard lock(state.mutex);
    std::vector<const ClassInfoBase*> all;
    for (const auto& [name, info] : state.byName) {
        all.push_back(info);
    }
    return all;
}

void ClassRegistry::Add(const ClassInfoBase& info) {
    RegistryState& state = Registry();
    std::lock_guard lock(state.mutex);
    auto [it, added] = state.byName.emplace(info.Name(), &info);
    if (!added && it->second != &info) {
        Log::Error("Two component classes are named '{}'; scene files cannot tell them apart. Rename one.",
                   info.Name());
    }
}

std::string ShortTypeName(std::type_index type) {
    std::string name = detail::DemangledName(type);
    if (auto colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

namespace detail {

std::string DemangledName(const std::type_info& type) {
    return DemangledName(std::type_index(type));
}

std::string DemangledName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace detail

}  // namespace isles
