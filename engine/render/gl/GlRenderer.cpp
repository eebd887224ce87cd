#include "engine/render/gl/GlRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/render/gl/GlShaders.h"

namespace isles {

namespace {

// The shadow map's side follows the viewport's longer side, so that a texel covers about a pixel:
// a phone's portrait screen gets the small map, whose fill a software rasteriser feels most.
constexpr int kSmallShadowMapSize = 1024;
constexpr int kLargeShadowMapSize = 2048;

int ShadowMapSizeFor(int width, int height) {
    return std::max(width, height) > kSmallShadowMapSize ? kLargeShadowMapSize : kSmallShadowMapSize;
}
constexpr std::size_t kVertexFloats = 10;    // position, normal, colour
constexpr std::size_t kInstanceFloats = 20;  // model matrix, tint
constexpr float kSeaHalfSize = 600.0f;
constexpr float kOutlineWidth = 0.06f;

void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

GlRenderer::~GlRenderer() {
    for (auto& [key, mesh] : _meshes) {
        _gl.DeleteVertexArrays(1, &mesh.vao);
        _gl.DeleteBuffers(1, &mesh.vertexBuffer);
        _gl.DeleteBuffers(1, &mesh.indexBuffer);
    }
    for (Program* program : {&_lit, &_shadow, &_outline, &_sky, &_billboard, &_overlay}) {
        if (program->id) {
            _gl.DeleteProgram(program->id);
        }
    }
    GLuint buffers[] = {_instanceBuffer, _billboardCorners, _billboardInstances, _overlayVertices,
                        _overlayIndices};
    _gl.DeleteBuffers(5, buffers);
    GLuint arrays[] = {_emptyVao, _billboardVao, _overlayVao};
    _gl.DeleteVertexArrays(3, arrays);
    GLuint textures[] = {_shadowTexture, _whiteTexture, _depthTexture};
    _gl.DeleteTextures(3, textures);
    GLuint framebuffers[] = {_shadowFramebuffer, _depthFramebuffer};
    _gl.DeleteFramebuffers(2, framebuffers);
}

bool GlRenderer::Build(Program& program, const char* vertex, const char* fragment, std::string& error) {
    auto compile = [&](GLenum type, const char* source) -> GLuint {
        GLuint shader = _gl.CreateShader(type);
        _gl.ShaderSource(shader, 1, &source, nullptr);
        _gl.CompileShader(shader);
        GLint ok = 0;
        _gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048];
            _gl.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
            error = std::string("shader did not compile: ") + log;
            _gl.DeleteShader(shader);
            return 0;
        }
        return shader;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment) : 0;
    if (!vs || !fs) {
        return false;
    }
    program.id = _gl.CreateProgram();
    _gl.AttachShader(program.id, vs);
    _gl.AttachShader(program.id, fs);
    _gl.LinkProgram(program.id);
    _gl.DeleteShader(vs);
    _gl.DeleteShader(fs);
    GLint ok = 0;
    _gl.GetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        _gl.GetProgramInfoLog(program.id, sizeof(log), nullptr, log);
        error = std::string("shader program did not link: ") + log;
        return false;
    }
    return true;
}

GLint GlRenderer::Uniform(Program& program, const char* name) {
    auto found = program.uniforms.find(name);
    if (found != program.uniforms.end()) {
        return found->second;
    }
    GLint location = _gl.GetUniformLocation(program.id, name);
    program.uniforms.emplace(name, location);
    return location;
}

bool GlRenderer::Init(std::string& error) {
    if (!Build(_lit, shaders::kLitVertex, shaders::kLitFragment, error) ||
        !Build(_shadow, shaders::kShadowVertex, shaders::kShadowFragment, error) ||
        !Build(_outline, shaders::kOutlineVertex, shaders::kOutlineFragment, error) ||
        !Build(_sky, shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !Build(_billboard, shaders::kBillboardVertex, shaders::kBillboardFragment, error) ||
        !Build(_overlay, shaders::kOverlayVertex, shaders::kOverlayFragment, error)) {
        return false;
    }
    _gl.GenVertexArrays(1, &_emptyVao);
    _gl.GenBuffers(1, &_instanceBuffer);

    _gl.GenTextures(1, &_shadowTexture);
    SizeShadowMap(kSmallShadowMapSize);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _gl.GenFramebuffers(1, &_shadowFramebuffer);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    _gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    GLenum noColour = GL_NONE;
    _gl.DrawBuffers(1, &noColour);
    _gl.ReadBuffer(GL_NONE);
    GLenum status = _gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map framebuffer is incomplete";
        return false;
    }

    const unsigned char white[4] = {255, 255, 255, 255};
    _whiteTexture = UploadTexture(1, 1, white);

    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    _gl.GenVertexArrays(1, &_billboardVao);
    _gl.BindVertexArray(_billboardVao);
    _gl.GenBuffers(1, &_billboardCorners);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _billboardCorners);
    _gl.BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    _gl.EnableVertexAttribArray(0);
    _gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    _gl.GenBuffers(1, &_billboardInstances);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _billboardInstances);
    _gl.EnableVertexAttribArray(1);
    _gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    _gl.VertexAttribDivisor(1, 1);
    _gl.EnableVertexAttribArray(2);
    _gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), Offset(4 * sizeof(float)));
    _gl.VertexAttribDivisor(2, 1);

    _gl.GenVertexArrays(1, &_overlayVao);
    _gl.BindVertexArray(_overlayVao);
    _gl.GenBuffers(1, &_overlayVertices);
    _gl.GenBuffers(1, &_overlayIndices);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _overlayVertices);
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _overlayIndices);
    _gl.EnableVertexAttribArray(0);
    _gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), Offset(offsetof(ImDrawVert, pos)));
    _gl.EnableVertexAttribArray(1);
    _gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), Offset(offsetof(ImDrawVert, uv)));
    _gl.EnableVertexAttribArray(2);
    _gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                            Offset(offsetof(ImDrawVert, col)));
    _gl.BindVertexArray(0);

    // The sea is one large flat quad.
    _seaPositions = {{-kSeaHalfSize, 0, -kSeaHalfSize},
                     {kSeaHalfSize, 0, -kSeaHalfSize},
                     {kSeaHalfSize, 0, kSeaHalfSize},
                     {-kSeaHalfSize, 0, kSeaHalfSize}};
    _seaNormals.assign(4, Vec3::Up());
    _seaIndices = {0, 2, 1, 0, 3, 2};
    return true;
}

unsigned GlRenderer::UploadTexture(int width, int height, const unsigned char* rgba) {
    GLuint texture = 0;
    _gl.GenTextures(1, &texture);
    _gl.BindTexture(GL_TEXTURE_2D, texture);
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

GlRenderer::GpuMesh* GlRenderer::Upload(const MeshView& mesh) {
    if (!mesh.key || !mesh.positions || !mesh.indices || mesh.indexCount == 0) {
        return nullptr;
    }
    GpuMesh& gpu = _meshes[mesh.key];
    gpu.lastFrame = _frame;
    if (gpu.vao && gpu.version == mesh.version) {
        return &gpu;
    }
    if (!gpu.vao) {
        _gl.GenVertexArrays(1, &gpu.vao);
        _gl.GenBuffers(1, &gpu.vertexBuffer);
        _gl.GenBuffers(1, &gpu.indexBuffer);
    }
    std::vector<float> vertices(mesh.vertexCount * kVertexFloats);
    for (std::size_t i = 0; i < mesh.vertexCount; ++i) {
        float* v = &vertices[i * kVertexFloats];
        Vec3 p = mesh.positions[i];
        Vec3 n = mesh.normals ? mesh.normals[i] : Vec3::Up();
        Color c = mesh.colors ? mesh.colors[i] : Color::White();
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        v[3] = n.x, v[4] = n.y, v[5] = n.z;
        v[6] = c.r, v[7] = c.g, v[8] = c.b, v[9] = c.a;
    }
    _gl.BindVertexArray(gpu.vao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                   GL_STATIC_DRAW);
    GLsizei stride = kVertexFloats * sizeof(float);
    _gl.EnableVertexAttribArray(0);
    _gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    _gl.EnableVertexAttribArray(1);
    _gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
    _gl.EnableVertexAttribArray(2);
    _gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(6 * sizeof(float)));
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indexCount * sizeof(std::uint32_t)),
                   mesh.indices, GL_STATIC_DRAW);
    _gl.BindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indexCount);
    gpu.version = mesh.version;
    return &gpu;
}

void GlRenderer::AppendInstance(const Mat4& model, Color color) {
    _instanceData.insert(_instanceData.end(), model.m.begin(), model.m.end());
    _instanceData.insert(_instanceData.end(), {color.r, color.g, color.b, color.a});
}

void GlRenderer::UploadInstances() {
    _gl.BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    std::size_t bytes = _instanceData.size() * sizeof(float);
    if (bytes > _instanceCapacity) {
        _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
        _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) {
        _gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instanceData.data());
    }
}

void GlRenderer::BindInstances(GpuMesh& mesh, std::size_t firstInstance) {
    _gl.BindVertexArray(mesh.vao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    std::size_t base = firstInstance * kInstanceFloats * sizeof(float);
    GLsizei stride = kInstanceFloats * sizeof(float);
    for (GLuint column = 0; column < 5; ++column) {
        _gl.EnableVertexAttribArray(3 + column);
        _gl.VertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                Offset(base + column * 4 * sizeof(float)));
        _gl.VertexAttribDivisor(3 + column, 1);
    }
}

void GlRenderer::SizeShadowMap(int size) {
    if (size == _shadowMapSize) {
        return;
    }
    _shadowMapSize = size;
    _gl.BindTexture(GL_TEXTURE_2D, _shadowTexture);
    // 24-bit depth as unsigned integers: the depth texture form both OpenGL and OpenGL ES accept.
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                   nullptr);
}

void GlRenderer::DrawBatches(Program& program, const std::vector<Batch>& batches, bool shadowPass) {
    for (const Batch& batch : batches) {
        if (shadowPass ? !batch.castsShadows : !batch.visible) {
            continue;
        }
        if (!shadowPass && &program == &_lit) {
            _gl.Uniform1i(Uniform(_lit, "uLit"), batch.lit ? 1 : 0);
        }
        BindInstances(*batch.mesh, batch.firstInstance);
        _gl.DrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(batch.instanceCount));
        ++_drawCalls;
    }
}

void GlRenderer::DrawScene(const RenderFrame& frame, int width, int height) {
    ++_frame;
    _drawCalls = 0;
    _instanceData.clear();

    // Opaque items are grouped by mesh in order of first appearance, so that the picture does
    // not depend on hash order; transparent items are drawn one by one, far to near.
    std::vector<Batch> opaque;
    std::vector<Batch> transparent;
    std::vector<Batch> outlines;
    std::vector<const DrawItem*> opaqueItems;
    std::vector<const DrawItem*> transparentItems;
    for (const DrawItem& item : frame.items) {
        (item.queue >= 2500 || item.color.a < 0.999f ? transparentItems : opaqueItems).push_back(&item);
    }
    std::unordered_map<const void*, std::size_t> groupOf;
    std::vector<std::vector<const DrawItem*>> groups;
    for (const DrawItem* item : opaqueItems) {
        const void* key = item->mesh.key;
        // Items differing in lighting or shadows cannot share a draw; keep them apart.
        auto [it, added] = groupOf.emplace(key, groups.size());
        if (added) {
            groups.emplace_back();
        }
        std::vector<const DrawItem*>& group = groups[it->second];
        if (!group.empty() &&
            (group.front()->lit != item->lit || group.front()->castsShadows != item->castsShadows ||
             group.front()->visible != item->visible)) {
            groups.push_back({item});
            continue;
        }
        group.push_back(item);
    }
    for (const auto& group : groups) {
        GpuMesh* mesh = Upload(group.front()->mesh);
        if (!mesh) {
            continue;
        }
        std::size_t first = _instanceData.size() / kInstanceFloats;
        for (const DrawItem* item : group) {
            AppendInstance(item->model, item->color);
        }
        opaque.push_back({mesh, first, group.size(), group.front()->lit, group.front()->castsShadows,
                          group.front()->visible});
    }
    std::vector<const DrawItem*> sortedTransparent = transparentItems;
    auto depthOf = [&](const DrawItem* item) {
        Vec3 center{item->model(0, 3), item->model(1, 3), item->model(2, 3)};
        return (center - frame.cameraPosition).SqrLength();
    };
    std::stable_sort(sortedTransparent.begin(), sortedTransparent.end(),
                     [&](const DrawItem* a, const DrawItem* b) {
                         if (a->queue != b->queue) {
                             return a->queue < b->queue;
                         }
                         return depthOf(a) > depthOf(b);
                     });
    for (const DrawItem* item : sortedTransparent) {
        if (GpuMesh* mesh = Upload(item->mesh)) {
            transparent.push_back({mesh, _instanceData.size() / kInstanceFloats, 1, item->lit, false, true});
            AppendInstance(item->model, item->color);
        }
    }
    for (const DrawItem& item : frame.items) {
        if (item.outline && item.visible) {
            if (GpuMesh* mesh = Upload(item.mesh)) {
                outlines.push_back({mesh, _instanceData.size() / kInstanceFloats, 1, false, false, true});
                AppendInstance(item.model, item.outlineColor);
            }
        }
    }
    GpuMesh* sea = nullptr;
    std::size_t seaInstance = 0;
    if (frame.sea) {
        MeshView view;
        view.key = &_seaPositions;
        view.version = 1;
        view.positions = _seaPositions.data();
        view.normals = _seaNormals.data();
        view.vertexCount = _seaPositions.size();
        view.indices = _seaIndices.data();
        view.indexCount = _seaIndices.size();
        sea = Upload(view);
        seaInstance = _instanceData.size() / kInstanceFloats;
        AppendInstance(Mat4::Translation({frame.cameraPosition.x, frame.seaLevel, frame.cameraPosition.z}),
                       frame.seaColor);
    }
    UploadInstances();

    Mat4 lightViewProjection = frame.LightViewProjection();
    _gl.Enable(GL_DEPTH_TEST);
    _gl.DepthFunc(GL_LEQUAL);
    _gl.Disable(GL_SCISSOR_TEST);
    _gl.Disable(GL_CULL_FACE);
    // The view matrix mirrors z to reach OpenGL's eye space, which turns outward-facing
    // counter-clockwise triangles clockwise on screen.
    _gl.FrontFace(GL_CW);
    if (frame.shadows) {
        _gl.BindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
        SizeShadowMap(ShadowMapSizeFor(width, height));
        _gl.Viewport(0, 0, _shadowMapSize, _shadowMapSize);
        _gl.Clear(GL_DEPTH_BUFFER_BIT);
        _gl.Enable(GL_POLYGON_OFFSET_FILL);
        _gl.PolygonOffset(1.5f, 2.0f);
        _gl.UseProgram(_shadow.id);
        _gl.UniformMatrix4fv(Uniform(_shadow, "uLightViewProjection"), 1, GL_FALSE,
                             lightViewProjection.m.data());
        DrawBatches(_shadow, opaque, true);
        _gl.Disable(GL_POLYGON_OFFSET_FILL);
        _gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    _gl.Viewport(0, 0, width, height);
    _gl.ClearColor(frame.horizon.r, frame.horizon.g, frame.horizon.b, 1.0f);
    _gl.DepthMask(GL_TRUE);
    _gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Mat4 viewProjection = frame.projection * frame.view;
    _gl.DepthMask(GL_FALSE);
    _gl.UseProgram(_sky.id);
    _gl.UniformMatrix4fv(Uniform(_sky, "uInverseViewProjection"), 1, GL_FALSE,
                         viewProjection.Inverse().m.data());
    _gl.Uniform3f(Uniform(_sky, "uSkyTop"), frame.skyTop.r, frame.skyTop.g, frame.skyTop.b);
    _gl.Uniform3f(Uniform(_sky, "uHorizon"), frame.horizon.r, frame.horizon.g, frame.horizon.b);
    _gl.BindVertexArray(_emptyVao);
    _gl.DrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
    _gl.DepthMask(GL_TRUE);

    Vec3 sun = frame.sunDirection.Normalized();
    _gl.UseProgram(_lit.id);
    _gl.UniformMatrix4fv(Uniform(_lit, "uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    _gl.UniformMatrix4fv(Uniform(_lit, "uLightViewProjection"), 1, GL_FALSE, lightViewProjection.m.data());
    _gl.Uniform3f(Uniform(_lit, "uSunDirection"), sun.x, sun.y, sun.z);
    _gl.Uniform3f(Uniform(_lit, "uSunColor"), frame.sunColor.r * frame.sunIntensity,
                  frame.sunColor.g * frame.sunIntensity, frame.sunColor.b * frame.sunIntensity);
    _gl.Uniform3f(Uniform(_lit, "uAmbientSky"), frame.ambientSky.r, frame.ambientSky.g, frame.ambientSky.b);
    _gl.Uniform3f(Uniform(_lit, "uAmbientGround"), frame.ambientGround.r, frame.ambientGround.g,
                  frame.ambientGround.b);
    _gl.Uniform3f(Uniform(_lit, "uHorizon"), frame.horizon.r, frame.horizon.g, frame.horizon.b);
    _gl.Uniform3f(Uniform(_lit, "uCamera"), frame.cameraPosition.x, frame.cameraPosition.y,
                  frame.cameraPosition.z);
    _gl.Uniform2f(Uniform(_lit, "uFog"), frame.fogStart, frame.fogEnd);
    _gl.Uniform1i(Uniform(_lit, "uShadows"), frame.shadows ? 1 : 0);
    _gl.Uniform1i(Uniform(_lit, "uShadowMap"), 0);
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.BindTexture(GL_TEXTURE_2D, _shadowTexture);
    DrawBatches(_lit, opaque, false);
    if (sea) {
        DrawBatches(_lit, {{sea, seaInstance, 1, true, false, true}}, false);
    }

    if (!outlines.empty()) {
        // Inverted hulls: the back faces of a slightly inflated copy show around the object.
        _gl.Enable(GL_CULL_FACE);
        _gl.CullFace(GL_FRONT);
        _gl.UseProgram(_outline.id);
        _gl.UniformMatrix4fv(Uniform(_outline, "uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
        _gl.Uniform1f(Uniform(_outline, "uWidth"), kOutlineWidth);
        DrawBatches(_outline, outlines, false);
        _gl.Disable(GL_CULL_FACE);
        _gl.UseProgram(_lit.id);
    }

    if (frame.depthTexture) {
        std::vector<Batch> solid = opaque;
        if (sea) {
            solid.push_back({sea, seaInstance, 1, true, false, true});
        }
        KeepDepth(width, height, viewProjection, solid, outlines);
    }

    if (!transparent.empty()) {
        _gl.Enable(GL_BLEND);
        _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        _gl.DepthMask(GL_FALSE);
        // Only the near side of a see-through object shows, as in the opaque case.
        _gl.Enable(GL_CULL_FACE);
        _gl.CullFace(GL_BACK);
        DrawBatches(_lit, transparent, false);
        _gl.Disable(GL_CULL_FACE);
        _gl.DepthMask(GL_TRUE);
        _gl.Disable(GL_BLEND);
    }
    DrawBillboards(frame);
    _gl.BindVertexArray(0);
    DropUnusedMeshes();
}

void GlRenderer::DrawBillboards(const RenderFrame& frame) {
    if (frame.billboards.empty()) {
        return;
    }
    std::vector<float> data;
    data.reserve(frame.billboards.size() * 8);
    for (const Billboard& b : frame.billboards) {
        data.insert(data.end(), {b.position.x, b.position.y, b.position.z, b.size, b.color.r, b.color.g,
                                 b.color.b, b.color.a});
    }
    _gl.BindBuffer(GL_ARRAY_BUFFER, _billboardInstances);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                   GL_STREAM_DRAW);
    _gl.Enable(GL_BLEND);
    _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _gl.DepthMask(GL_FALSE);
    _gl.UseProgram(_billboard.id);
    _gl.UniformMatrix4fv(Uniform(_billboard, "uView"), 1, GL_FALSE, frame.view.m.data());
    _gl.UniformMatrix4fv(Uniform(_billboard, "uProjection"), 1, GL_FALSE, frame.projection.m.data());
    _gl.BindVertexArray(_billboardVao);
    _gl.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.billboards.size()));
    ++_drawCalls;
    _gl.DepthMask(GL_TRUE);
    _gl.Disable(GL_BLEND);
}

void GlRenderer::DrawOverlay(const ImDrawData& data, int width, int height) {
    _gl.Viewport(0, 0, width, height);
    _gl.Enable(GL_BLEND);
    _gl.BlendEquation(GL_FUNC_ADD);
    _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _gl.Disable(GL_CULL_FACE);
    _gl.Disable(GL_DEPTH_TEST);
    _gl.Enable(GL_SCISSOR_TEST);
    _gl.UseProgram(_overlay.id);
    _gl.Uniform2f(Uniform(_overlay, "uDisplaySize"), static_cast<float>(width), static_cast<float>(height));
    _gl.Uniform1i(Uniform(_overlay, "uTexture"), 0);
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.BindVertexArray(_overlayVao);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        _gl.BindBuffer(GL_ARRAY_BUFFER, _overlayVertices);
        _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                       list->VtxBuffer.Data, GL_STREAM_DRAW);
        _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _overlayIndices);
        _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                       list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& command : list->CmdBuffer) {
            if (command.UserCallback) {
                continue;
            }
            ImVec4 clip = command.ClipRect;
            if (clip.z <= clip.x || clip.w <= clip.y) {
                continue;
            }
            _gl.Scissor(static_cast<GLint>(clip.x), static_cast<GLint>(height - clip.w),
                        static_cast<GLsizei>(clip.z - clip.x), static_cast<GLsizei>(clip.w - clip.y));
            auto texture = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(command.TextureId));
            _gl.BindTexture(GL_TEXTURE_2D, texture ? texture : _whiteTexture);
            // Indices count from the list's first vertex: the renderer does not tell ImGui it
            // handles vertex offsets, so every command's VtxOffset is 0.
            _gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                             sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                             Offset(command.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    _gl.Disable(GL_SCISSOR_TEST);
    _gl.Disable(GL_BLEND);
    _gl.Enable(GL_DEPTH_TEST);
    _gl.BindVertexArray(0);
}

std::vector<unsigned char> GlRenderer::ReadPixels(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    _gl.Finish();
    _gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    _gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows start at the bottom; pictures start at the top.
    std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
    return pixels;
}

void GlRenderer::KeepDepth(int width, int height, const Mat4& viewProjection, const std::vector<Batch>& solid,
                           const std::vector<Batch>& outlines) {
    if (_depthTexture == 0 || width != _depthWidth || height != _depthHeight) {
        if (_depthTexture == 0) {
            _gl.GenTextures(1, &_depthTexture);
            _gl.GenFramebuffers(1, &_depthFramebuffer);
        }
        _gl.BindTexture(GL_TEXTURE_2D, _depthTexture);
        _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                       GL_UNSIGNED_INT, nullptr);
        _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _gl.BindFramebuffer(GL_FRAMEBUFFER, _depthFramebuffer);
        _gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depthTexture, 0);
        GLenum noColour = GL_NONE;
        _gl.DrawBuffers(1, &noColour);
        _gl.ReadBuffer(GL_NONE);
        _depthWidth = width;
        _depthHeight = height;
    }
    // A pass of its own rather than a copy of the frame's depth buffer, which OpenGL ES and
    // WebGL do not allow. The same matrices and meshes give the same depths.
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _depthFramebuffer);
    _gl.Clear(GL_DEPTH_BUFFER_BIT);
    _gl.UseProgram(_shadow.id);
    _gl.UniformMatrix4fv(Uniform(_shadow, "uLightViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    DrawBatches(_shadow, solid, false);
    if (!outlines.empty()) {
        _gl.Enable(GL_CULL_FACE);
        _gl.CullFace(GL_FRONT);
        _gl.UseProgram(_outline.id);
        DrawBatches(_outline, outlines, false);
        _gl.Disable(GL_CULL_FACE);
    }
    _gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    _gl.UseProgram(_lit.id);
    _gl.ActiveTexture(GL_TEXTURE1);
    _gl.BindTexture(GL_TEXTURE_2D, _depthTexture);
    _gl.ActiveTexture(GL_TEXTURE0);
}

std::vector<float> GlRenderer::ReadDepthTexture() {
    std::vector<float> depth(static_cast<std::size_t>(_depthWidth) * _depthHeight);
    if (_depthTexture == 0) {
        return depth;
    }
    _gl.Finish();
    _gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    _gl.ActiveTexture(GL_TEXTURE1);
    _gl.BindTexture(GL_TEXTURE_2D, _depthTexture);
#ifdef __EMSCRIPTEN__
    // WebGL reads no texture back; the depth stays zero there.
#else
    _gl.GetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
#endif
    _gl.ActiveTexture(GL_TEXTURE0);
    std::size_t row = static_cast<std::size_t>(_depthWidth);
    for (int y = 0; y < _depthHeight / 2; ++y) {
        std::swap_ranges(depth.begin() + static_cast<std::ptrdiff_t>(y * row),
                         depth.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         depth.begin() + static_cast<std::ptrdiff_t>((_depthHeight - 1 - y) * row));
    }
    return depth;
}

void GlRenderer::DropUnusedMeshes() {
    // Meshes not drawn for a while are released; they come back on their next use.
    constexpr std::uint64_t kUnusedFrames = 120;
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (_frame - it->second.lastFrame > kUnusedFrames) {
            _gl.DeleteVertexArrays(1, &it->second.vao);
            _gl.DeleteBuffers(1, &it->second.vertexBuffer);
            _gl.DeleteBuffers(1, &it->second.indexBuffer);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace isles
