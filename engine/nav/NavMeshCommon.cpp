/*
 * Turns settings in world units into the figures of a build, and holds the path and search helpers
 * that reach the mesh only through Nearest. The cell sizes are settled first, since the agent's
 * figures are divided by them.
 */
#include "engine/nav/NavMeshCommon.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace isles {

namespace {

// Heights the heightfield can hold in cells.
constexpr float kMaxHeightCells = 8000.0f;
// When the destination is far from any ground (a character in the air, on a cannon's path), the
// walk goes toward the ground point nearest it within this box.
constexpr float kFarSearch = 60.0f;

}  // namespace

NavBuildConfig MakeNavBuildConfig(const float* bmin, const float* bmax, const NavMeshSettings& settings,
                                  NavGridSize gridSize) {
    NavBuildConfig cfg;
    std::copy(bmin, bmin + 3, cfg.bmin);
    std::copy(bmax, bmax + 3, cfg.bmax);
    cfg.cs = std::max(settings.cellSize, 0.01f);
    cfg.ch = std::max(settings.cellHeight, 0.01f);
    gridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Widened before multiplying, as the product of two large sides may not fit an int.
    const long long cells = static_cast<long long>(cfg.width) * cfg.height;
    if (cells > settings.maxCells) {
        // The cell count falls with the square of the cell size: 16 million cells against a limit
        // of 4 million double it, from 0.25 to 0.5.
        cfg.cs *= std::sqrt(static_cast<float>(cells) / static_cast<float>(settings.maxCells));
        gridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
        Log::Warning(
            "The navigation mesh spans {:.0f} x {:.0f} units; cells grow to {:.2f} to keep the grid small",
            cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2], cfg.cs);
    }
    const float heightRange = cfg.bmax[1] - cfg.bmin[1];
    // At a cell height of 0.1 this begins above 800 units; a range of 1600 gives cells of 0.2.
    if (heightRange / cfg.ch > kMaxHeightCells) {
        cfg.ch = heightRange / kMaxHeightCells;
    }
    cfg.walkableSlopeAngle = settings.agentMaxSlopeDegrees;
    // Height and radius round up and the climb rounds down, so the grid never makes the agent
    // smaller or a better climber than it is. With cells 0.3 high, a height of 2.0 takes 7 cells
    // and a climb of 0.4 only 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    // Twelve world units in cells: 48 at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = settings.minRegionArea;
    cfg.mergeRegionArea = 400;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    return cfg;
}

std::string NavBuildError(const char* step, int triangleCount, const NavBuildConfig& config) {
    return fmt::format("the navigation mesh could not be built: {} failed ({} triangles, grid {} x {})", step,
                       triangleCount, config.width, config.height);
}

// Counts height differences too; fewer than two corners give 0.
float NavPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += Vec3::Distance(corners[i - 1], corners[i]);
    }
    return length;
}

Vec3 NavMesh::SearchExtents() const {
    // A radius of 0.5 and a height of 2 search 1.5 units to each side and 2 up and down.
    return {_settings.agentRadius * 2.0f + 0.5f, _settings.agentHeight, _settings.agentRadius * 2.0f + 0.5f};
}

std::optional<NavPoint> NavMesh::WalkEnd(Vec3 destination) const {
    std::optional<NavPoint> end = Nearest(destination, SearchExtents());
    if (!end) {
        // Still empty when this wider box holds no polygon either.
        end = Nearest(destination, {kFarSearch, kFarSearch, kFarSearch});
    }
    return end;
}

}  // namespace isles
