#pragma once

namespace isles {

class GameObject;
class Scene;

// Builds a scene's system object in code: the container (MonoDI), the wait system, the time
// service and the scene progression. Call it before adding the scene's injected components.
GameObject* CreateSystemObject(Scene& scene);

}  // namespace isles
