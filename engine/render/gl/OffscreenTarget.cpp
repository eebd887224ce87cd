#include "engine/render/gl/OffscreenTarget.h"

#include <GL/osmesa.h>
#include <stb/stb_image_write.h>

#include <cstdio>

namespace isles {

struct OffscreenTarget::Context {
    OSMesaContext handle = nullptr;
};

OffscreenTarget::~OffscreenTarget() {
    if (_context && _context->handle) {
        OSMesaDestroyContext(_context->handle);
    }
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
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
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
    target->_context = std::make_unique<Context>();
    target->_context->handle = OSMesaCreateContextAttribs(attributes, nullptr);
    if (!target->_context->handle) {
        error = "OSMesa could not create an OpenGL 3.3 core context";
        return nullptr;
    }
    target->_width = width;
    target->_height = height;
    target->_buffer.resize(static_cast<std::size_t>(width) * height * 4);
    if (!OSMesaMakeCurrent(target->_context->handle, target->_buffer.data(), GL_UNSIGNED_BYTE, width,
                           height)) {
        error = "OSMesa could not make its context current";
        return nullptr;
    }
    auto lookup = [](const char* name) { return reinterpret_cast<void*>(OSMesaGetProcAddress(name)); };
    if (!target->_gl.Load(lookup, error)) {
        return nullptr;
    }
    return target;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
    // Encoded in memory and written here: the library's own file writer ignores write errors.
    std::vector<unsigned char> png;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(context)->insert(
            static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    return written;
}

}  // namespace isles
