#include "engine/render/gl/OffscreenTarget.h"

#include <GL/osmesa.h>
#include <dlfcn.h>

#include <cstdio>

namespace isles {

namespace {

// The software rasteriser is a large library that only pictures need, so it is opened on first
// use rather than linked: headless runs, checks and dumps never map it.
struct OsMesa {
    decltype(&OSMesaCreateContextAttribs) createContextAttribs = nullptr;
    decltype(&OSMesaMakeCurrent) makeCurrent = nullptr;
    decltype(&OSMesaGetProcAddress) getProcAddress = nullptr;
    decltype(&OSMesaDestroyContext) destroyContext = nullptr;
    std::string error;
};

template <typename F>
bool Bind(void* library, const char* name, F& function, std::string& error) {
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function) {
        error = std::string("the offscreen renderer library has no ") + name;
    }
    return function != nullptr;
}

const OsMesa& Library() {
    static const OsMesa library = [] {
        OsMesa loaded;
        void* handle = nullptr;
        for (const char* name : {"libOSMesa.so.8", "libOSMesa.so"}) {
            if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) {
                break;
            }
        }
        if (!handle) {
            const char* reason = dlerror();
            loaded.error = std::string(
                               "the offscreen renderer (libOSMesa.so.8, Debian package libosmesa6) could "
                               "not be loaded: ") +
                           (reason ? reason : "not found");
            return loaded;
        }
        // Kept open for the rest of the run: contexts may outlive any one target.
        if (!Bind(handle, "OSMesaCreateContextAttribs", loaded.createContextAttribs, loaded.error) ||
            !Bind(handle, "OSMesaMakeCurrent", loaded.makeCurrent, loaded.error) ||
            !Bind(handle, "OSMesaGetProcAddress", loaded.getProcAddress, loaded.error) ||
            !Bind(handle, "OSMesaDestroyContext", loaded.destroyContext, loaded.error)) {
            loaded.createContextAttribs = nullptr;
        }
        return loaded;
    }();
    return library;
}

}  // namespace

struct OffscreenTarget::Context {
    OSMesaContext handle = nullptr;
};

OffscreenTarget::~OffscreenTarget() {
    if (_context && _context->handle) {
        Library().destroyContext(_context->handle);
    }
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "the picture size must be between 1x1 and 8192x8192 pixels";
        return nullptr;
    }
    const int attributes[] = {OSMESA_FORMAT,
                              OSMESA_RGBA,
                              OSMESA_DEPTH_BITS,
                              24,
                              OSMESA_PROFILE,
                              OSMESA_CORE_PROFILE,
                              OSMESA_CONTEXT_MAJOR_VERSION,
                              3,
                              OSMESA_CONTEXT_MINOR_VERSION,
                              3,
                              0};
    const OsMesa& osmesa = Library();
    if (!osmesa.createContextAttribs) {
        error = osmesa.error;
        return nullptr;
    }
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
    target->_context = std::make_unique<Context>();
    target->_context->handle = osmesa.createContextAttribs(attributes, nullptr);
    if (!target->_context->handle) {
        error = "OSMesa could not create an OpenGL 3.3 core context";
        return nullptr;
    }
    target->_width = width;
    target->_height = height;
    target->_buffer.resize(static_cast<std::size_t>(width) * height * 4);
    if (!osmesa.makeCurrent(target->_context->handle, target->_buffer.data(), GL_UNSIGNED_BYTE, width,
                            height)) {
        error = "OSMesa could not make its context current";
        return nullptr;
    }
    static decltype(&OSMesaGetProcAddress) getProcAddress = osmesa.getProcAddress;
    auto lookup = [](const char* name) { return reinterpret_cast<void*>(getProcAddress(name)); };
    if (!target->_gl.Load(lookup, error)) {
        return nullptr;
    }
    return target;
}

}  // namespace isles
