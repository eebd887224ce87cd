#include <gtest/gtest.h>

#include "framework/di/InjectedMono.h"
#include "tests/framework/LevelScene.h"

namespace isles {

// Only declared here, as a service class often is where its users are described; defined in
// DeclaredService.cpp.
class DeclaredService;
void AddDeclaredService(GameObject& object);
DeclaredService* FindDeclaredService(Scene& scene);

namespace {

class DeclaredServiceUser : public InjectedMono {
public:
    static void Describe(ClassInfo<DeclaredServiceUser>& c) {
        c.Base<InjectedMono>();
        c.In("_service", &DeclaredServiceUser::_service);
    }
    DeclaredService* _service = nullptr;
};

TEST(DeclaredServiceTest, AnInFieldOfAClassDefinedElsewhereReceivesTheService) {
    testing::TestWorld t;
    DeclaredServiceUser* user = nullptr;
    testing::LoadLevel(t, [&](Scene& scene, GameObject& system) {
        AddDeclaredService(system);
        user = scene.CreateObject("User")->AddComponent<DeclaredServiceUser>();
    });
    ASSERT_NE(FindDeclaredService(t.scene()), nullptr);
    EXPECT_EQ(user->_service, FindDeclaredService(t.scene()));
}

}  // namespace
}  // namespace isles
