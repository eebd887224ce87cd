#include "app/SceneLoadRecorder.h"

#include "engine/core/Scene.h"
#include "engine/platform/EventLog.h"

namespace isles {

void SceneLoadRecorder::SceneLoaded(World&, Scene& scene) {
    EventLog::Write("scene", scene.Name(), {{"buildIndex", scene.BuildIndex()}});
}

}  // namespace isles
