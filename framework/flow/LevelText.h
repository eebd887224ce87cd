#pragma once

#include "framework/di/InjectedMono.h"

namespace isles {

class Text;

// The level label: "LEVEL 12", or "12" without the prefix, set once when the scene starts.
class LevelText : public InjectedMono {
public:
    static void Describe(ClassInfo<LevelText>& c);

    void OnSyncStart() override;

private:
    bool _usePrefix = true;
    Text* _text = nullptr;
};

}  // namespace isles
