// The browser build's Recast and Detour: the navigation library compiled to its own WebAssembly
// module (recast-navigation.mjs beside the game's script), loaded before the game starts. These
// functions take the game's memory, copy into that module's memory and call the library with the
// same steps and arguments as the desktop build's engine/nav/NavMesh.cpp, so both builds make the
// same mesh and walk it the same way. Nothing here is called before isles_nav_ready says yes.
mergeInto(LibraryManager.library, {
  $IslesNav: {
    module: null,
    loadError: '',
    meshes: {},
    nextId: 1,
    // Detour's status bits.
    failure: 0x80000000,
    partialResult: 0x40,

    load: function () {
      addRunDependency('recast-navigation');
      var file = scriptDirectory + 'recast-navigation.mjs';
      var url = typeof ENVIRONMENT_IS_NODE != 'undefined' && ENVIRONMENT_IS_NODE
        ? require('url').pathToFileURL(file).href
        : file;
      // A dynamic import, written so that emscripten's own JavaScript tools need not parse it.
      new Function('url', 'return import(url)')(url)
        .then(function (imported) { return imported.default(); })
        .then(function (module) {
          IslesNav.module = module;
          IslesNav.recast = new module.Recast();
          IslesNav.walkableArea = IslesNav.recast.get_WALKABLE_AREA();
        }, function (error) {
          IslesNav.loadError = String(error);
          err('The navigation library could not be loaded from ' + file + ': ' + error);
        })
        .then(function () { removeRunDependency('recast-navigation'); });
    },

    failed: function (status) {
      return (status & IslesNav.failure) !== 0;
    },

    // An array of the library's type holding count values of the game's heap view from pointer.
    copyIn: function (ArrayType, view, pointer, count) {
      var array = new ArrayType();
      array.resize(count);
      var target = IslesNav.module['HEAP' + view];
      var source = { F32: HEAPF32, 32: HEAP32, U32: HEAPU32, U8: HEAPU8 }[view];
      var shift = view === 'U8' ? 0 : 2;
      target.set(source.subarray(pointer >> shift, (pointer >> shift) + count), array.getDataPointer() >> shift);
      return array;
    },

    vec3: function (pointer) {
      return [HEAPF32[pointer >> 2], HEAPF32[(pointer >> 2) + 1], HEAPF32[(pointer >> 2) + 2]];
    },

    storeVec3: function (pointer, v) {
      HEAPF32[pointer >> 2] = v.get_x();
      HEAPF32[(pointer >> 2) + 1] = v.get_y();
      HEAPF32[(pointer >> 2) + 2] = v.get_z();
    },
  },
  $IslesNav__postset: 'addOnPreRun(IslesNav.load);',

  // 1 when the navigation library has loaded.
  isles_nav_ready__deps: ['$IslesNav'],
  isles_nav_ready: function () {
    return IslesNav.module ? 1 : 0;
  },

  // Recast's bounds of the vertices and grid size of bounds, as the desktop build's config uses them.
  isles_nav_bounds__deps: ['$IslesNav'],
  isles_nav_bounds: function (verts, vertexCount, bmin, bmax) {
    var vertices = IslesNav.copyIn(IslesNav.module.FloatArray, 'F32', verts, vertexCount * 3);
    var bounds = IslesNav.recast.calcBounds(vertices, vertexCount);
    for (var k = 0; k < 3; ++k) {
      HEAPF32[(bmin >> 2) + k] = bounds.get_bmin(k);
      HEAPF32[(bmax >> 2) + k] = bounds.get_bmax(k);
    }
    vertices.free();
    IslesNav.module.destroy(vertices);
    IslesNav.module.destroy(bounds);
  },

  isles_nav_grid_size__deps: ['$IslesNav'],
  isles_nav_grid_size: function (bmin, bmax, cs, width, height) {
    var size = IslesNav.recast.calcGridSize(IslesNav.vec3(bmin), IslesNav.vec3(bmax), cs);
    HEAP32[width >> 2] = size.get_width();
    HEAP32[height >> 2] = size.get_height();
    IslesNav.module.destroy(size);
  },

  // Builds a mesh of the geometry with the configuration (a NavBuildConfig) and the agent's sizes
  // (height, radius, climb). Returns the mesh's id; 0 when the mesh has no polygons; -1 - step
  // when a step failed (in the order of NavMesh.cpp's steps).
  // info receives the polygon count, the count of triangles of the drawn mesh and the count of
  // the polygons' corners.
  isles_nav_build__deps: ['$IslesNav'],
  isles_nav_build: function (verts, vertexCount, tris, triangleCount, config, agent, info) {
    var R = IslesNav.module;
    var rc = IslesNav.recast;
    var f = config >> 2;
    var bmin = [HEAPF32[f], HEAPF32[f + 1], HEAPF32[f + 2]];
    var bmax = [HEAPF32[f + 3], HEAPF32[f + 4], HEAPF32[f + 5]];
    var cs = HEAPF32[f + 6], ch = HEAPF32[f + 7];
    var width = HEAP32[f + 8], height = HEAP32[f + 9];
    var walkableSlopeAngle = HEAPF32[f + 10];
    var walkableHeight = HEAP32[f + 11], walkableClimb = HEAP32[f + 12], walkableRadius = HEAP32[f + 13];
    var maxEdgeLen = HEAP32[f + 14];
    var maxSimplificationError = HEAPF32[f + 15];
    var minRegionArea = HEAP32[f + 16], mergeRegionArea = HEAP32[f + 17], maxVertsPerPoly = HEAP32[f + 18];
    var detailSampleDist = HEAPF32[f + 19], detailSampleMaxError = HEAPF32[f + 20];

    var ctx = new R.rcContext();
    var held = [];
    var release = function () {
      held.forEach(function (free) { free(); });
      R.destroy(ctx);
    };
    var fail = function (step) {
      release();
      return -1 - step;
    };
    var vertices = IslesNav.copyIn(R.FloatArray, 'F32', verts, vertexCount * 3);
    var triangles = IslesNav.copyIn(R.IntArray, '32', tris, triangleCount * 3);
    var areas = new R.UnsignedCharArray();
    areas.resize(triangleCount);
    R.HEAPU8.fill(0, areas.getDataPointer(), areas.getDataPointer() + triangleCount);
    held.push(function () { vertices.free(); triangles.free(); areas.free(); R.destroy(vertices); R.destroy(triangles); R.destroy(areas); });

    var solid = rc.allocHeightfield();
    var solidHeld = true;
    held.push(function () { if (solidHeld) rc.freeHeightfield(solid); });
    if (!rc.createHeightfield(ctx, solid, width, height, bmin, bmax, cs, ch)) {
      return fail(0);
    }
    rc.markWalkableTriangles(ctx, walkableSlopeAngle, vertices, vertexCount, triangles, triangleCount, areas);
    if (!rc.rasterizeTriangles(ctx, vertices, vertexCount, triangles, areas, triangleCount, solid, walkableClimb)) {
      return fail(1);
    }
    rc.filterLowHangingWalkableObstacles(ctx, walkableClimb, solid);
    rc.filterLedgeSpans(ctx, walkableHeight, walkableClimb, solid);
    // The desktop's Recast drops a span whose clearance is exactly the agent's height; this
    // module's later release keeps it. One more cell of height asked here drops the same spans.
    rc.filterWalkableLowHeightSpans(ctx, walkableHeight + 1, solid);

    var compact = rc.allocCompactHeightfield();
    held.push(function () { rc.freeCompactHeightfield(compact); });
    if (!rc.buildCompactHeightfield(ctx, walkableHeight, walkableClimb, solid, compact)) {
      return fail(2);
    }
    rc.freeHeightfield(solid);
    solidHeld = false;
    if (!rc.erodeWalkableArea(ctx, walkableRadius, compact) || !rc.buildDistanceField(ctx, compact) ||
        !rc.buildRegions(ctx, compact, 0, minRegionArea, mergeRegionArea)) {
      return fail(3);
    }
    var contours = rc.allocContourSet();
    held.push(function () { rc.freeContourSet(contours); });
    if (!rc.buildContours(ctx, compact, maxSimplificationError, maxEdgeLen, contours, R.RC_CONTOUR_TESS_WALL_EDGES)) {
      return fail(4);
    }
    var polys = rc.allocPolyMesh();
    held.push(function () { rc.freePolyMesh(polys); });
    if (!rc.buildPolyMesh(ctx, contours, maxVertsPerPoly, polys)) {
      return fail(5);
    }
    var detail = rc.allocPolyMeshDetail();
    held.push(function () { rc.freePolyMeshDetail(detail); });
    if (!rc.buildPolyMeshDetail(ctx, polys, compact, detailSampleDist, detailSampleMaxError, detail)) {
      return fail(6);
    }
    var polygonCount = polys.get_npolys();
    if (polygonCount === 0) {
      release();
      return 0;
    }
    for (var i = 0; i < polygonCount; ++i) {
      polys.set_flags(i, polys.get_areas(i) === IslesNav.walkableArea ? 1 : 0);
    }

    var params = new R.dtNavMeshCreateParams();
    var builder = new R.DetourNavMeshBuilder();
    held.push(function () { R.destroy(params); R.destroy(builder); });
    builder.setPolyMeshCreateParams(params, polys);
    builder.setPolyMeshDetailCreateParams(params, detail);
    var a = agent >> 2;
    params.set_walkableHeight(HEAPF32[a]);
    params.set_walkableRadius(HEAPF32[a + 1]);
    params.set_walkableClimb(HEAPF32[a + 2]);
    for (var k = 0; k < 3; ++k) {
      params.set_bmin(k, polys.get_bmin(k));
      params.set_bmax(k, polys.get_bmax(k));
    }
    params.set_cs(cs);
    params.set_ch(ch);
    params.set_buildBvTree(true);
    var created = builder.createNavMeshData(params);
    if (!created.get_success()) {
      return fail(7);
    }
    var navMesh = new R.NavMesh();
    if (!navMesh.initSolo(created.get_navMeshData())) {
      R.destroy(navMesh);
      return fail(8);
    }
    var query = new R.NavMeshQuery();
    if (IslesNav.failed(query.init(navMesh, HEAPF32[a + 3]))) {
      R.destroy(query);
      navMesh.destroy();
      return fail(9);
    }

    // The detail triangles, for drawing: three corners of three coordinates each.
    var drawn = [];
    for (var m = 0; m < detail.get_nmeshes(); ++m) {
      var vertBase = detail.get_meshes(m * 4);
      var triBase = detail.get_meshes(m * 4 + 2);
      var triCount = detail.get_meshes(m * 4 + 3);
      for (var t = 0; t < triCount; ++t) {
        for (var j = 0; j < 3; ++j) {
          var corner = (vertBase + detail.get_tris((triBase + t) * 4 + j)) * 3;
          drawn.push(detail.get_verts(corner), detail.get_verts(corner + 1), detail.get_verts(corner + 2));
        }
      }
    }
    var cornerCount = polys.get_nverts();
    release();
    var id = IslesNav.nextId++;
    IslesNav.meshes[id] = { navMesh: navMesh, query: query, filter: new R.dtQueryFilter(), drawn: drawn };
    HEAP32[info >> 2] = polygonCount;
    HEAP32[(info >> 2) + 1] = drawn.length / 9;
    HEAP32[(info >> 2) + 2] = cornerCount;
    return id;
  },

  // Copies the drawn triangles of a mesh (nine coordinates each) to out.
  isles_nav_drawn__deps: ['$IslesNav'],
  isles_nav_drawn: function (id, out) {
    HEAPF32.set(IslesNav.meshes[id].drawn, out >> 2);
    IslesNav.meshes[id].drawn = null;
  },

  isles_nav_free__deps: ['$IslesNav'],
  isles_nav_free: function (id) {
    var mesh = IslesNav.meshes[id];
    if (!mesh) {
      return;
    }
    var R = IslesNav.module;
    R.destroy(mesh.filter);
    mesh.query.destroy();
    mesh.navMesh.destroy();
    delete IslesNav.meshes[id];
  },

  // The polygon nearest to the centre within the half extents (both three floats), its point in
  // out; 0 when there is none.
  isles_nav_nearest__deps: ['$IslesNav'],
  isles_nav_nearest: function (id, centre, extents, out) {
    var R = IslesNav.module;
    var mesh = IslesNav.meshes[id];
    var ref = new R.UnsignedIntRef();
    var point = new R.Vec3();
    var overPoly = new R.BoolRef();
    var status = mesh.query.findNearestPoly(IslesNav.vec3(centre), IslesNav.vec3(extents), mesh.filter, ref, point,
                                            overPoly);
    var polygon = IslesNav.failed(status) ? 0 : ref.get_value();
    if (polygon !== 0) {
      IslesNav.storeVec3(out, point);
    }
    R.destroy(ref);
    R.destroy(point);
    R.destroy(overPoly);
    return polygon;
  },

  // The corners of the walk from start (on polygon startRef) to end (on endRef), at most
  // maxCorners of three floats into corners. Returns the corner count, or -1 when no walk was
  // found; complete receives 1 when the walk reaches end.
  isles_nav_walk__deps: ['$IslesNav'],
  isles_nav_walk: function (id, startRef, endRef, start, end, maxPolygons, corners, maxCorners, complete) {
    var R = IslesNav.module;
    var mesh = IslesNav.meshes[id];
    var startPos = IslesNav.vec3(start);
    var endPos = IslesNav.vec3(end);
    var polygons = new R.UnsignedIntArray();
    var straight = new R.FloatArray();
    var flags = new R.UnsignedCharArray();
    var refs = new R.UnsignedIntArray();
    var count = new R.IntRef();
    var clamped = new R.Vec3();
    var overPoly = new R.BoolRef();
    var result = -1;
    var status = mesh.query.findPath(startRef >>> 0, endRef >>> 0, startPos, endPos, mesh.filter, polygons, maxPolygons);
    var polygonCount = polygons.get_size();
    if (!IslesNav.failed(status) && polygonCount > 0) {
      var last = polygons.get(polygonCount - 1) >>> 0;
      var reached = last === (endRef >>> 0) && (status & IslesNav.partialResult) === 0;
      if (!reached) {
        // The walk ends at the reachable point nearest to the destination.
        if (!IslesNav.failed(mesh.query.closestPointOnPoly(last, endPos, clamped, overPoly))) {
          endPos = [clamped.get_x(), clamped.get_y(), clamped.get_z()];
        }
      }
      HEAP32[complete >> 2] = reached ? 1 : 0;
      status = mesh.query.findStraightPath(startPos, endPos, polygons, straight, flags, refs, count, maxCorners, 0);
      if (!IslesNav.failed(status)) {
        result = count.get_value();
        for (var i = 0; i < result * 3; ++i) {
          HEAPF32[(corners >> 2) + i] = straight.get(i);
        }
      }
    }
    [polygons, straight, flags, refs].forEach(function (array) { array.free(); R.destroy(array); });
    [count, clamped, overPoly].forEach(function (object) { R.destroy(object); });
    return result;
  },

  // Moves from start on polygon ref toward target along the mesh; the point reached, on the
  // ground, goes to out. Returns the polygon reached, 0 when the move failed.
  isles_nav_move__deps: ['$IslesNav'],
  isles_nav_move: function (id, ref, start, target, maxVisited, out) {
    var R = IslesNav.module;
    var mesh = IslesNav.meshes[id];
    var point = new R.Vec3();
    var visited = new R.UnsignedIntArray();
    var height = new R.FloatRef();
    var polygon = 0;
    var status = mesh.query.moveAlongSurface(ref >>> 0, IslesNav.vec3(start), IslesNav.vec3(target), mesh.filter,
                                             point, visited, maxVisited);
    if (!IslesNav.failed(status) && visited.get_size() > 0) {
      polygon = visited.get(visited.get_size() - 1);
      var position = [point.get_x(), point.get_y(), point.get_z()];
      if (!IslesNav.failed(mesh.query.getPolyHeight(polygon, position, height))) {
        position[1] = height.get_value();
      }
      HEAPF32.set(position, out >> 2);
    }
    visited.free();
    [point, visited, height].forEach(function (object) { R.destroy(object); });
    return polygon;
  },
});
