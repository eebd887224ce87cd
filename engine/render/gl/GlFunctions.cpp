#include "engine/render/gl/GlFunctions.h"

namespace isles {

bool GlFunctions::Load(ProcLookup lookup, std::string& error) {
#define ISLES_GL_LOAD(type, name)                                        \
    name = reinterpret_cast<type>(lookup("gl" #name));                   \
    if (!name) {                                                         \
        error = "the OpenGL driver lacks gl" #name " (OpenGL 3.3 core)"; \
        return false;                                                    \
    }
    ISLES_GL_FUNCTIONS(ISLES_GL_LOAD)
#undef ISLES_GL_LOAD
    return true;
}

}  // namespace isles
