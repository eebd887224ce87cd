#include "app/SceneLoadRecorder.h"

#include "engine/core/Scene.h"
#include "engine/platform/EventLog.h"

namespace isles {

void SceneLoadRecorder::SceneLoaded(World&, Scene& scene) {
    nlohmann::json fields{{"buildIndex", scene.BuildIndex()}};
    if (scene.IsReload()) {
        fields["reload"] = true;
    }
    EventLog::Write("scene", scene.Name(), fields);
}

}  // namespace isles
