#pragma once

#include <string>

#include "engine/core/Component.h"

namespace isles {

// Base of configuration assets: records of editor values in content/assets/*.json, loaded once
// per run and shared by pointer by every scene that names them. A subclass describes its fields
// with ClassInfo like a component (c.Base<ConfigAsset>()); components refer to it through a field
// of type SomeConfig* (or const SomeConfig*), written in files as the asset's file name.
//
// An asset is a component on its own object of the content library's asset store, a scene that
// never runs, so it has no lifecycle: code reads its fields and never writes them.
class ConfigAsset : public Component {
public:
    static void Describe(ClassInfo<ConfigAsset>& c) { c.Base<Component>(); }

    // The file the asset was read from, relative to the assets folder ("ForestRegion.json").
    const std::string& File() const;
};

}  // namespace isles
