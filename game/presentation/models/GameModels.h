#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/MeshBuilder.h"

namespace isles {

// The game's models: flat-shaded low-poly meshes made in code, their colours painted on the
// vertices (give their renderers white materials; a tinted material tints the whole model). Each
// is registered in the mesh library under its name, has at most 500 triangles and fits its box
// below (world units). Fronts face +z. Standing things have their origin at the middle of their
// base, y = 0 being the ground (rocks sink a little into it); parts that turn have it at their
// joint. A deposit's stages run from _0 (untouched) to _3 (almost used up), each smaller than the
// one before, then its stump or rubble.
//
// | name              | box, min .. max                             | what it is
// |-------------------|---------------------------------------------|-----------
// | island_small      | (-5, -4, -5.1) .. (4.8, 0, 4.7)             | island, radius 5 (origin: top centre)
// | island_medium     | (-8.2, -5.5, -8.1) .. (7.8, 0, 8.05)        | island, radius 8 (origin: top centre)
// | island_large      | (-11.5, -7, -12.2) .. (11.75, 0, 11.6)      | island, radius 12 (origin: top centre)
// | bush_small        | (-0.5, -0.05, -0.45) .. (0.6, 0.75, 0.4)    | bush of three leafy lumps
// | bush_large        | (-0.85, -0.05, -0.85) .. (0.9, 1.05, 0.6)   | bigger bush with berries
// | flowers           | (-0.35, 0, -0.15) .. (0.45, 0.5, 0.4)       | white, pink and yellow flowers
// | pebbles           | (-0.38, -0.08, -0.44) .. (0.48, 0.18, 0.33) | a few flat stones
// | grass_tuft        | (-0.15, -0.03, -0.16) .. (0.17, 0.41, 0.18) | pointed grass blades
// | tree_0            | (-1.4, 0, -1.15) .. (1.6, 3.95, 1.55)       | tree, full crown
// | tree_1            | (-1.25, 0, -1.1) .. (1.45, 3.6, 1.15)       | tree, thinned crown
// | tree_2            | (-1.1, 0, -0.8) .. (1.1, 3.1, 0.75)         | tree, sparse crown, a bare branch
// | tree_3            | (-0.6, 0, -0.3) .. (0.95, 2.75, 0.55)       | tree, bare branches, one tuft
// | tree_stump        | (-0.45, -0.05, -0.55) .. (0.55, 0.45, 0.45) | cut stump with roots
// | stone_0           | (-1.35, -0.1, -1.15) .. (1.4, 1.5, 1.15)    | stone deposit, five boulders
// | stone_1           | (-1.2, -0.1, -1.05) .. (1.25, 1.3, 0.9)     | stone deposit, four boulders
// | stone_2           | (-0.95, -0.1, -0.75) .. (1.1, 1, 0.75)      | stone deposit, three boulders
// | stone_3           | (-0.6, -0.1, -0.55) .. (0.8, 0.75, 0.65)    | stone deposit, two boulders
// | stone_rubble      | (-0.55, -0.06, -0.59) .. (0.66, 0.24, 0.41) | stone rubble
// | coal_0            | (-1.1, -0.1, -0.75) .. (1.1, 1.45, 0.95)    | coal deposit, five coal lumps
// | coal_1            | (-0.9, -0.1, -0.75) .. (1, 1.15, 0.8)       | coal deposit, four lumps
// | coal_2            | (-0.7, -0.1, -0.55) .. (0.9, 1.05, 0.6)     | coal deposit, three lumps
// | coal_3            | (-0.55, -0.05, -0.55) .. (0.6, 0.85, 0.45)  | coal deposit, two lumps
// | coal_rubble       | (-0.55, -0.05, -0.5) .. (0.6, 0.3, 0.45)    | rubble with coal crumbs
// | piece_log         | (-0.12, 0, -0.26) .. (0.13, 0.26, 0.26)     | wood piece, a log along z
// | piece_stone       | (-0.2, 0.01, -0.2) .. (0.21, 0.33, 0.18)    | stone piece
// | piece_coal        | (-0.21, 0.02, -0.14) .. (0.18, 0.32, 0.17)  | coal piece
// | player_torso      | (-0.4, -0.05, -0.2) .. (0.4, 0.65, 0.25)    | character torso (joint: hips)
// | player_head       | (-0.25, -0.05, -0.25) .. (0.25, 0.6, 0.25)  | character head (joint: neck)
// | player_arm        | (-0.1, -0.6, -0.1) .. (0.1, 0.05, 0.1)      | arm, either side (joint: shoulder)
// | player_leg        | (-0.13, -0.62, -0.13) .. (0.13, 0, 0.21)    | leg, either side (joint: hip)
// | player_backpack   | (-0.3, -0.1, -0.2) .. (0.3, 0.5, 0.3)       | carrying frame (origin: stack anchor)
// | axe_wood          | (-0.06, -0.16, -0.07) .. (0.06, 0.8, 0.3)   | wooden axe (origin: grip)
// | axe_iron          | (-0.07, -0.16, -0.11) .. (0.07, 0.85, 0.36) | iron axe, bigger head (origin: grip)
// | axe_gold          | (-0.08, -0.16, -0.34) .. (0.08, 0.89, 0.4)  | gold double axe (origin: grip)
// | princess          | (-0.5, 0, -0.5) .. (0.5, 1.7, 0.5)          | princess in a pink dress
// | enemy_body        | (-0.4, -0.2, -0.25) .. (0.4, 0.65, 0.25)    | enemy body (joint: hips)
// | enemy_head        | (-0.5, 0, -0.25) .. (0.5, 0.65, 0.3)        | horned head with ears (joint: neck)
// | enemy_arm         | (-0.11, -0.51, -0.11) .. (0.11, 0.01, 0.11) | arm, either side (joint: shoulder)
// | enemy_leg         | (-0.13, -0.5, -0.12) .. (0.13, 0, 0.22)     | leg, either side (joint: hip)
// | enemy_club        | (-0.15, -0.12, -0.21) .. (0.2, 0.86, 0.19)  | enemy club (origin: grip)
// | dragon_body       | (-1.15, 0, -1.3) .. (1.15, 2.5, 1.95)       | dragon body on four legs
// | dragon_head       | (-0.45, -0.2, -0.45) .. (0.45, 0.9, 1.05)   | dragon head (joint: neck)
// | dragon_wing_left  | (-2.2, -0.35, -0.85) .. (0.1, 1.45, 0.15)   | dragon wing to -x (joint: shoulder)
// | dragon_wing_right | (-0.1, -0.35, -0.85) .. (2.2, 1.45, 0.1)    | dragon wing to +x (joint: shoulder)
// | dragon_tail       | (-0.45, -0.6, -2.85) .. (0.45, 0.4, 0.15)   | dragon tail to -z (joint: tail root)
// | build_site        | (-1.7, -0.05, -1.7) .. (1.7, 0.85, 1.7)     | building plot (level 0 of an area)
// | house_1           | (-1.75, 0, -1.45) .. (1.75, 3, 1.45)        | house level 1, log hut
// | house_2           | (-2, 0, -1.65) .. (2, 3.8, 1.65)            | house level 2, cottage
// | house_3           | (-2.4, 0, -1.9) .. (2.4, 5.2, 1.9)          | house level 3, two storeys
// | cannon_base       | (-0.9, 0, -1) .. (0.9, 1.15, 1)             | cannon carriage on wheels
// | cannon_barrel     | (-0.6, -0.45, -1) .. (0.6, 0.45, 1.45)      | cannon barrel (joint: pivot)
// | tower             | (-1.9, 0, -1.9) .. (1.9, 7.1, 1.9)          | princess tower
// | portal_frame      | (-1.6, 0, -0.5) .. (1.6, 3.65, 0.5)         | teleport stone ring
// | portal_swirl      | (-1.24, -1.24, -0.07) .. (1.24, 1.24, 0.07) | teleport glow disc (turns about z)
//
// Joints and points, in each model's own space:
// - player_torso: shoulders (+-0.4, 0.55, 0), neck (0, 0.62, 0); the hips are 0.62 above the
//   soles; player_arm: hand (0, -0.52, 0); player_backpack: its board (+z) lies against the back.
// - enemy_body: shoulders (+-0.42, 0.5, 0), neck (0, 0.56, 0); the hips are 0.5 above the soles;
//   enemy_arm: fist (0, -0.42, 0).
// - dragon_body: head (0, 2.25, 1.65), wings (+-0.75, 1.75, 0.3), tail (0, 1, -1.25);
//   dragon_head: mouth (0, 0.05, 1).
// - cannon_base: barrel pivot (0, 0.95, 0); cannon_barrel: muzzle (0, 0, 1.43).
// - tower: top platform at y = 5.4; portal_frame: ring centre (0, 1.75, 0), where the swirl goes.
//
// content/prefabs/models/ puts the models made of parts together (Character, Enemy, Dragon,
// Cannon, Portal, Tower) and content/scenes/ModelGallery.json shows every model.

// One model of the library: its mesh name, how it is built and the box it is made to fit.
struct GameModel {
    std::string name;
    std::function<void(MeshBuilder&)> build;
    Bounds bounds;
};

// Every game model, in the order of the table above.
const std::vector<GameModel>& GameModelCatalog();
// A fresh mesh of the model, named after it.
std::shared_ptr<const Mesh> BuildGameModel(const GameModel& model);
// Adds every game model to the mesh library under its name, so that scene and prefab files can
// name it. Calling it again changes nothing.
void RegisterGameModels();

}  // namespace isles
