#pragma once

namespace isles {

// The world's clock. Scaled time stops while timeScale is 0; unscaled time always runs.
struct Time {
    // Scaled seconds since the previous frame.
    float deltaTime = 0.0f;
    // Real seconds since the previous frame, unaffected by timeScale.
    float unscaledDeltaTime = 0.0f;
    // Seconds of one physics step.
    float fixedDeltaTime = 0.02f;
    // Multiplier from real to game time; 0 pauses game time and physics.
    float timeScale = 1.0f;
    // Game seconds since the world started (scaled).
    double time = 0.0;
    // Real seconds since the world started.
    double unscaledTime = 0.0;
    // Game time at the current (or last) physics step.
    double fixedTime = 0.0;
    // Frames begun since the world started.
    long long frameCount = 0;
    // Frame rate the window host aims for; -1 means the platform's default.
    int targetFrameRate = -1;
    // Vertical sync: 0 off, 1 every display refresh.
    int vSyncCount = 1;
    // True while the world runs the physics steps of a frame.
    bool inFixedStep = false;
};

}  // namespace isles
