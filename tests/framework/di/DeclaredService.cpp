#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace isles {

// A service class whose users (DeclaredServiceTest.cpp) see only its declaration. A second base
// puts its Component part away from the object's start, as a service implementing an interface has.
class DeclaredServiceInterface {
public:
    virtual ~DeclaredServiceInterface() = default;
    int answer = 42;
};

class DeclaredService : public DeclaredServiceInterface, public Component {
public:
    static void Describe(ClassInfo<DeclaredService>& c) { c.Base<Component>(); }
};

void AddDeclaredService(GameObject& object) {
    object.AddComponent<DeclaredService>();
}

DeclaredService* FindDeclaredService(Scene& scene) {
    return scene.FindObjectOfType<DeclaredService>();
}

}  // namespace isles
