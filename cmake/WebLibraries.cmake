# Libraries of the browser build, from the dependency cache that scripts/web-deps.sh fills
# (ISLES_WEB_DEPS). They are named directly rather than found, so that nothing from the host's
# /usr can slip into a WebAssembly link.
set(ISLES_WEB_DEPS "" CACHE PATH "Dependency cache of the browser build (scripts/web.sh sets it)")
if(NOT EXISTS "${ISLES_WEB_DEPS}/.complete")
  message(FATAL_ERROR "ISLES_WEB_DEPS='${ISLES_WEB_DEPS}' holds no complete dependency build: run scripts/web.sh")
endif()

set(web_lib "${ISLES_WEB_DEPS}/lib")
add_library(isles_platform_libs INTERFACE)
target_include_directories(isles_platform_libs SYSTEM INTERFACE "${ISLES_WEB_DEPS}/include"
                           "${ISLES_WEB_DEPS}/include/SDL2" "${ISLES_WEB_DEPS}/include/bullet"
                           "${ISLES_WEB_DEPS}/include/imgui")
target_compile_definitions(isles_platform_libs INTERFACE SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL)
target_link_libraries(isles_platform_libs INTERFACE
                      "${web_lib}/libspdlog.a" "${web_lib}/libfmt.a" "${web_lib}/libsqlite3.a"
                      "${web_lib}/libBulletDynamics.a" "${web_lib}/libBulletCollision.a"
                      "${web_lib}/libLinearMath.a" "${web_lib}/libimgui.a" "${web_lib}/libSDL2.a")
# Routines hand over from one coroutine to the next with a tail call. Only those: emscripten's
# clang turns other calls in tail position into tail calls too, and one that passes a struct by
# value then frees the caller's copy of it before the callee reads it (the callee's own frame
# lands on it), so a handler given a signal record by value would see its fields overwritten.
target_compile_options(isles_platform_libs INTERFACE -mtail-call -fno-optimize-sibling-calls
                       -Wno-deprecated-experimental-coroutine)
target_link_options(isles_platform_libs INTERFACE -mtail-call -sALLOW_MEMORY_GROWTH=1)

# The desktop's offscreen target (OSMesa) and the screenshot command have no browser counterpart;
# without OSMesa the offscreen target is the one that reports it has none. Recast and Detour come
# as a WebAssembly module of their own (ISLES_WEB_RECAST), which the navigation mesh calls through
# a JavaScript library.
set(ISLES_PLATFORM_EXCLUDES ".*/(engine/render/gl/OffscreenTarget|app/ShotCommand|engine/nav/NavMesh)\\.cpp$")

set(ISLES_WEB_RECAST "" CACHE FILEPATH "Recast/Detour compiled to a WebAssembly module (scripts/web.sh sets it)")
if(NOT EXISTS "${ISLES_WEB_RECAST}")
  message(FATAL_ERROR "ISLES_WEB_RECAST='${ISLES_WEB_RECAST}' is no navigation module: run scripts/web.sh")
endif()
set(nav_bridge "${CMAKE_SOURCE_DIR}/engine/nav/NavMeshInBrowser.js")
target_link_options(isles_platform_libs INTERFACE "SHELL:--js-library ${nav_bridge}")
configure_file("${ISLES_WEB_RECAST}" "${CMAKE_BINARY_DIR}/recast-navigation.mjs" COPYONLY)

# CLI11 exposes targets the rest of the build links by name.
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set(ISLES_BUILD_TESTS OFF)
set(ISLES_BUILD_BENCH OFF)

# The page and the command line for node, once the targets they link exist.
function(isles_web_targets)
  # The command line for node: the same subcommands, the real file system.
  set_target_properties(isles PROPERTIES OUTPUT_NAME isles-node SUFFIX .js)
  target_link_options(isles PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)

  # The page: content and fonts packed into isles.data at the paths the game reads them from.
  set(font_dir /usr/share/fonts/truetype/dejavu)
  add_executable(isles_page app/web/PageMain.cpp)
  target_link_libraries(isles_page PRIVATE isles_app isles_warnings)
  set_target_properties(isles_page PROPERTIES OUTPUT_NAME isles SUFFIX .html)
  target_link_options(isles_page PRIVATE
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sMINIFY_HTML=0 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString -sEXPORTED_FUNCTIONS=_main,_isles_begin,_isles_summary
    # SDL's audio calls these runtime functions from its inline JavaScript (the audio context
    # resumes at the first touch); a file lists them, as a '$' would not survive the shell.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/sdl-audio-functions.txt
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/app/web/shell.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf")
  set_property(TARGET isles_page APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/shell.html)
  set_property(TARGET isles isles_page APPEND PROPERTY LINK_DEPENDS ${nav_bridge})
endfunction()
