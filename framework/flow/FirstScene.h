#pragma once

#include <string>

#include "framework/di/InjectedMono.h"

namespace isles {

// The boot scene's component: starts the analytics services, turns shadows on, sets the frame
// rate and hands over to the scene progression to load the saved level.
class FirstScene : public InjectedMono {
public:
    static void Describe(ClassInfo<FirstScene>& c) { c.Base<InjectedMono>(); }

    // Starts the boot routine: a frame, the services and shadows, a frame, 60 frames per second,
    // then the saved level.
    void Start() override;
    Routine BootRoutine();

    // Starts the outside analytics services in order: Facebook (or its app activation when it is
    // already running), GameAnalytics, the publisher's SDK (game start, debug overlay hidden),
    // and Adjust only when the build supplies its app token.
    void TarselV3();

private:
    void StartAdjust(const std::string& appToken);
};

}  // namespace isles
