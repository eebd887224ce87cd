#pragma once

namespace isles {

class World;

// Sets a world up for the game: registers the classes, adds the engine systems and loads the
// first scene. Shared by the headless run, screenshots and the window.
class GameHost {
public:
    explicit GameHost(World& world);

    // Loads the scene with the given build index (-1: the boot scene). False when it failed.
    bool Start(int buildIndex);

private:
    World& _world;
};

}  // namespace isles
