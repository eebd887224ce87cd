#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "framework/runtime/BoundCallback.h"

namespace isles {

// One-shot callbacks after some game seconds or after one frame. Every wait is a routine owned by
// the wait system itself: to cancel one, pass its handle to this component's StopRoutine.
// Deactivating or destroying the wait system's object cancels all of them silently.
class WaitSystem : public Component {
public:
    static void Describe(ClassInfo<WaitSystem>& c) { c.Base<Component>(); }

    // Calls callBack on the first frame at which seconds of scaled game time have passed; never
    // inside this call.
    RoutineHandle WaitRoutine(float seconds, BoundCallback callBack);
    // Calls callBack in the next frame.
    RoutineHandle WaitFrameRoutine(BoundCallback callBack);

    // The routines behind the two waits, not yet started; started on the wait system they do the same.
    Routine WaitRoutine_internal(float seconds, BoundCallback callBack);
    Routine WaitFrameRoutine_internal(BoundCallback callBack);

    // Calls the callback unless its target is gone; a failure is logged and goes no further.
    static void ValidateAndInvokeCallBack(const BoundCallback& callBack);
};

}  // namespace isles
