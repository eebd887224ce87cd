#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlFunctions.h"
#include "engine/render/gl/RenderFrame.h"

struct ImDrawData;

namespace isles {

// Draws render frames and interface overlays with OpenGL 3.3 core into whatever framebuffer is
// current: a window's or an offscreen buffer's. Identical meshes are drawn instanced.
class GlRenderer {
public:
    explicit GlRenderer(GlFunctions& gl) : _gl(gl) {}
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the programs and makes the buffers; false (with the reason) when the driver refuses.
    bool Init(std::string& error);

    // Draws the 3D scene into a width x height viewport.
    void DrawScene(const RenderFrame& frame, int width, int height);
    // Draws interface geometry in pixels over the scene (top-left origin, as ImGui emits it).
    void DrawOverlay(const ImDrawData& data, int width, int height);
    // Uploads an RGBA8 texture (for the overlay's font atlas); returns its name.
    unsigned UploadTexture(int width, int height, const unsigned char* rgba);
    // Reads the framebuffer as RGBA rows from the top row down.
    std::vector<unsigned char> ReadPixels(int width, int height);

    // Draw calls issued by the last DrawScene.
    int LastDrawCalls() const { return _drawCalls; }

    // The depth of the opaque scene of the last frame that asked for it (0 until one did), on
    // texture unit 1 for the passes drawn after it.
    unsigned DepthTexture() const { return _depthTexture; }
    // Its values from 0 (near plane) to 1 (far plane), rows from the top down.
    std::vector<float> ReadDepthTexture();

private:
    struct Program {
        GLuint id = 0;
        std::unordered_map<std::string, GLint> uniforms;
    };
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
    };
    struct Batch {
        GpuMesh* mesh;
        std::size_t firstInstance;
        std::size_t instanceCount;
        bool lit;
        bool castsShadows;
        bool visible;
    };

    bool Build(Program& program, const char* vertex, const char* fragment, std::string& error);
    GLint Uniform(Program& program, const char* name);
    GpuMesh* Upload(const MeshView& mesh);
    void BindInstances(GpuMesh& mesh, std::size_t firstInstance);
    void AppendInstance(const Mat4& model, Color color);
    void UploadInstances();
    // (Re)allocates the shadow map's depth texture at size x size when its size changes.
    void SizeShadowMap(int size);
    void DrawBatches(Program& program, const std::vector<Batch>& batches, bool shadowPass);
    void DrawBillboards(const RenderFrame& frame);
    void DropUnusedMeshes();
    // Draws the depth of the given batches and outline hulls into the depth texture, sized to the
    // viewport: the depth of the frame's solid part, as the frame itself draws it.
    void KeepDepth(int width, int height, const Mat4& viewProjection, const std::vector<Batch>& solid,
                   const std::vector<Batch>& outlines);

    GlFunctions& _gl;
    Program _lit, _shadow, _outline, _sky, _billboard, _overlay;
    GLuint _emptyVao = 0;
    GLuint _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    std::vector<float> _instanceData;
    GLuint _shadowFramebuffer = 0;
    GLuint _shadowTexture = 0;
    int _shadowMapSize = 0;
    GLuint _whiteTexture = 0;
    GLuint _depthTexture = 0;
    GLuint _depthFramebuffer = 0;
    int _depthWidth = 0;
    int _depthHeight = 0;
    GLuint _billboardVao = 0;
    GLuint _billboardCorners = 0;
    GLuint _billboardInstances = 0;
    GLuint _overlayVao = 0;
    GLuint _overlayVertices = 0;
    GLuint _overlayIndices = 0;
    std::unordered_map<const void*, GpuMesh> _meshes;
    std::vector<Vec3> _seaPositions;
    std::vector<Vec3> _seaNormals;
    std::vector<std::uint32_t> _seaIndices;
    std::uint64_t _frame = 0;
    int _drawCalls = 0;
};

}  // namespace isles
