#include "game/presentation/models/GameModels.h"

#include "engine/render/MeshLibrary.h"
#include "game/presentation/models/BuildingModels.h"
#include "game/presentation/models/CharacterModels.h"
#include "game/presentation/models/CreatureModels.h"
#include "game/presentation/models/IslandModels.h"
#include "game/presentation/models/ResourceModels.h"

namespace isles {

namespace {

Bounds Box(Vec3 min, Vec3 max) {
    return Bounds::FromMinMax(min, max);
}

// The one list of models; the table in GameModels.h documents it.
std::vector<GameModel> MakeCatalog() {
    return {
        {"island_small", [](MeshBuilder& b) { BuildIsland(b, 5.0f, 4.0f, 11u); },
         Box({-5, -4, -5.1f}, {4.8f, 0, 4.7f})},
        {"island_medium", [](MeshBuilder& b) { BuildIsland(b, 8.0f, 5.5f, 23u); },
         Box({-8.2f, -5.5f, -8.1f}, {7.8f, 0, 8.05f})},
        {"island_large", [](MeshBuilder& b) { BuildIsland(b, 12.0f, 7.0f, 37u); },
         Box({-11.5f, -7, -12.2f}, {11.75f, 0, 11.6f})},
        {"bush_small", [](MeshBuilder& b) { BuildBush(b, false); },
         Box({-0.5f, -0.05f, -0.45f}, {0.6f, 0.75f, 0.4f})},
        {"bush_large", [](MeshBuilder& b) { BuildBush(b, true); },
         Box({-0.85f, -0.05f, -0.85f}, {0.9f, 1.05f, 0.6f})},
        {"flowers", BuildFlowers, Box({-0.35f, 0, -0.15f}, {0.45f, 0.5f, 0.4f})},
        {"pebbles", BuildPebbles, Box({-0.38f, -0.08f, -0.44f}, {0.48f, 0.18f, 0.33f})},
        {"grass_tuft", BuildGrassTuft, Box({-0.15f, -0.03f, -0.16f}, {0.17f, 0.41f, 0.18f})},
        {"tree_0", [](MeshBuilder& b) { BuildTree(b, 0); }, Box({-1.4f, 0, -1.15f}, {1.6f, 3.95f, 1.55f})},
        {"tree_1", [](MeshBuilder& b) { BuildTree(b, 1); }, Box({-1.25f, 0, -1.1f}, {1.45f, 3.6f, 1.15f})},
        {"tree_2", [](MeshBuilder& b) { BuildTree(b, 2); }, Box({-1.1f, 0, -0.8f}, {1.1f, 3.1f, 0.75f})},
        {"tree_3", [](MeshBuilder& b) { BuildTree(b, 3); }, Box({-0.6f, 0, -0.3f}, {0.95f, 2.75f, 0.55f})},
        {"tree_stump", BuildTreeStump, Box({-0.45f, -0.05f, -0.55f}, {0.55f, 0.45f, 0.45f})},
        {"stone_0", [](MeshBuilder& b) { BuildStoneDeposit(b, 0); },
         Box({-1.35f, -0.1f, -1.15f}, {1.4f, 1.5f, 1.15f})},
        {"stone_1", [](MeshBuilder& b) { BuildStoneDeposit(b, 1); },
         Box({-1.2f, -0.1f, -1.05f}, {1.25f, 1.3f, 0.9f})},
        {"stone_2", [](MeshBuilder& b) { BuildStoneDeposit(b, 2); },
         Box({-0.95f, -0.1f, -0.75f}, {1.1f, 1, 0.75f})},
        {"stone_3", [](MeshBuilder& b) { BuildStoneDeposit(b, 3); },
         Box({-0.6f, -0.1f, -0.55f}, {0.8f, 0.75f, 0.65f})},
        {"stone_rubble", BuildStoneRubble, Box({-0.55f, -0.06f, -0.59f}, {0.66f, 0.24f, 0.41f})},
        {"coal_0", [](MeshBuilder& b) { BuildCoalDeposit(b, 0); },
         Box({-1.1f, -0.1f, -0.75f}, {1.1f, 1.45f, 0.95f})},
        {"coal_1", [](MeshBuilder& b) { BuildCoalDeposit(b, 1); },
         Box({-0.9f, -0.1f, -0.75f}, {1, 1.15f, 0.8f})},
        {"coal_2", [](MeshBuilder& b) { BuildCoalDeposit(b, 2); },
         Box({-0.7f, -0.1f, -0.55f}, {0.9f, 1.05f, 0.6f})},
        {"coal_3", [](MeshBuilder& b) { BuildCoalDeposit(b, 3); },
         Box({-0.55f, -0.05f, -0.55f}, {0.6f, 0.85f, 0.45f})},
        {"coal_rubble", BuildCoalRubble, Box({-0.55f, -0.05f, -0.5f}, {0.6f, 0.3f, 0.45f})},
        {"piece_log", BuildLogPiece, Box({-0.12f, 0, -0.26f}, {0.13f, 0.26f, 0.26f})},
        {"piece_stone", BuildStonePiece, Box({-0.2f, 0.01f, -0.2f}, {0.21f, 0.33f, 0.18f})},
        {"piece_coal", BuildCoalPiece, Box({-0.21f, 0.02f, -0.14f}, {0.18f, 0.32f, 0.17f})},
        {"player_torso", BuildCharacterTorso, Box({-0.4f, -0.05f, -0.2f}, {0.4f, 0.65f, 0.25f})},
        {"player_head", BuildCharacterHead, Box({-0.25f, -0.05f, -0.25f}, {0.25f, 0.6f, 0.25f})},
        {"player_arm", BuildCharacterArm, Box({-0.1f, -0.6f, -0.1f}, {0.1f, 0.05f, 0.1f})},
        {"player_leg", BuildCharacterLeg, Box({-0.13f, -0.62f, -0.13f}, {0.13f, 0, 0.21f})},
        {"player_backpack", BuildBackpack, Box({-0.3f, -0.1f, -0.2f}, {0.3f, 0.5f, 0.3f})},
        {"axe_wood", [](MeshBuilder& b) { BuildAxe(b, AxeKind::Wood); },
         Box({-0.06f, -0.16f, -0.07f}, {0.06f, 0.8f, 0.3f})},
        {"axe_iron", [](MeshBuilder& b) { BuildAxe(b, AxeKind::Iron); },
         Box({-0.07f, -0.16f, -0.11f}, {0.07f, 0.85f, 0.36f})},
        {"axe_gold", [](MeshBuilder& b) { BuildAxe(b, AxeKind::Gold); },
         Box({-0.08f, -0.16f, -0.34f}, {0.08f, 0.89f, 0.4f})},
        {"princess", BuildPrincess, Box({-0.5f, 0, -0.5f}, {0.5f, 1.7f, 0.5f})},
        {"enemy_body", BuildEnemyBody, Box({-0.4f, -0.2f, -0.25f}, {0.4f, 0.65f, 0.25f})},
        {"enemy_head", BuildEnemyHead, Box({-0.5f, 0, -0.25f}, {0.5f, 0.65f, 0.3f})},
        {"enemy_arm", BuildEnemyArm, Box({-0.11f, -0.51f, -0.11f}, {0.11f, 0.01f, 0.11f})},
        {"enemy_leg", BuildEnemyLeg, Box({-0.13f, -0.5f, -0.12f}, {0.13f, 0, 0.22f})},
        {"enemy_club", BuildEnemyClub, Box({-0.15f, -0.12f, -0.21f}, {0.2f, 0.86f, 0.19f})},
        {"dragon_body", BuildDragonBody, Box({-1.15f, 0, -1.3f}, {1.15f, 2.5f, 1.95f})},
        {"dragon_head", BuildDragonHead, Box({-0.45f, -0.2f, -0.45f}, {0.45f, 0.9f, 1.05f})},
        {"dragon_wing_left", [](MeshBuilder& b) { BuildDragonWing(b, -1.0f); },
         Box({-2.2f, -0.35f, -0.85f}, {0.1f, 1.45f, 0.15f})},
        {"dragon_wing_right", [](MeshBuilder& b) { BuildDragonWing(b, 1.0f); },
         Box({-0.1f, -0.35f, -0.85f}, {2.2f, 1.45f, 0.1f})},
        {"dragon_tail", BuildDragonTail, Box({-0.45f, -0.6f, -2.85f}, {0.45f, 0.4f, 0.15f})},
        {"build_site", BuildBuildSite, Box({-1.7f, -0.05f, -1.7f}, {1.7f, 0.85f, 1.7f})},
        {"house_1", [](MeshBuilder& b) { BuildHouse(b, 1); }, Box({-1.75f, 0, -1.45f}, {1.75f, 3, 1.45f})},
        {"house_2", [](MeshBuilder& b) { BuildHouse(b, 2); }, Box({-2, 0, -1.65f}, {2, 3.8f, 1.65f})},
        {"house_3", [](MeshBuilder& b) { BuildHouse(b, 3); }, Box({-2.4f, 0, -1.9f}, {2.4f, 5.2f, 1.9f})},
        {"cannon_base", BuildCannonBase, Box({-0.9f, 0, -1}, {0.9f, 1.15f, 1})},
        {"cannon_barrel", BuildCannonBarrel, Box({-0.6f, -0.45f, -1}, {0.6f, 0.45f, 1.45f})},
        {"tower", BuildTower, Box({-1.9f, 0, -1.9f}, {1.9f, 7.1f, 1.9f})},
        {"portal_frame", BuildPortalFrame, Box({-1.6f, 0, -0.5f}, {1.6f, 3.65f, 0.5f})},
        {"portal_swirl", BuildPortalSwirl, Box({-1.24f, -1.24f, -0.07f}, {1.24f, 1.24f, 0.07f})},
    };
}

}  // namespace

const std::vector<GameModel>& GameModelCatalog() {
    static const std::vector<GameModel> catalog = MakeCatalog();
    return catalog;
}

std::shared_ptr<const Mesh> BuildGameModel(const GameModel& model) {
    MeshBuilder builder;
    model.build(builder);
    return builder.Build(model.name);
}

void RegisterGameModels() {
    // Every world set up in a run registers the game's classes again; the meshes go in once.
    static const bool registered = [] {
        for (const GameModel& model : GameModelCatalog()) {
            MeshLibrary::Register(model.name, [&model] { return BuildGameModel(model); });
        }
        return true;
    }();
    (void)registered;
}

}  // namespace isles
