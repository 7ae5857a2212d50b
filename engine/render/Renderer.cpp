#include "engine/render/Renderer.h"

#include "engine/core/BudgetedSteps.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuMeshes.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenTint.h"

#include "engine/render/Gl.h"
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

// One source, three programs: the shading kind is a #define. Lighting, fog
// and the environment sphere's gradient are worked out per vertex: the
// low-poly look has flat faces where lighting is exact anyway, fog changes
// slowly over the arena, and the sky's rings are close enough for its
// gradient. What a software rasteriser pays for at 1080x1920 is the fragment
// stage, and it is left with passing one colour on.
constexpr const char* VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uColor;
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uShine; // specular, rim
uniform vec4 uTopColor;
uniform vec4 uFogColor;
uniform float uFogDensity;

out vec4 vColor;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 eye = uView * world;
    gl_Position = uProjection * eye;
    float d = length(eye.xyz) * uFogDensity;
    float fog = exp(-d * d);
#if defined(LIT)
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 v = normalize(uCameraPosition - world.xyz);
    float ndl = dot(n, uToLight);
    // Wrapped diffuse keeps the shadow side soft instead of flat ambient.
    float diffuse = max((ndl + 0.35) / 1.35, 0.0);
    vec3 h = normalize(uToLight + v);
    float highlight = ndl > 0.0 ? pow(max(dot(n, h), 0.0), 32.0) * uShine.x : 0.0;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * uShine.y;
    vec4 albedo = uColor * aColor;
    vec4 color = vec4(albedo.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * highlight +
                      (uAmbient + uLightColor) * (0.5 * rim), albedo.a);
#elif defined(SKY)
    // From the horizon colour below to the top colour overhead.
    float t = clamp(normalize(aPosition).y * 0.5 + 0.5, 0.0, 1.0);
    vec4 color = mix(uColor, uTopColor, t) * aColor;
#else
    vec4 color = uColor * aColor;
#endif
    vColor = vec4(mix(uFogColor.rgb, color.rgb, fog), color.a);
#if defined(SKY)
    // On the far plane: only pixels still at the cleared depth take the sky.
    gl_Position.z = gl_Position.w;
#endif
}
)";

// uTint is the interface's dimmer folded in (ScreenTint: rgb added, a the
// share kept). The framebuffer clamps what it stores, and the dimmer blended
// over it would have seen the clamped colour.
constexpr const char* FRAGMENT_SHADER = R"(
in vec4 vColor;
uniform vec4 uTint;
out vec4 fragColor;

void main() {
    fragColor = vec4(clamp(vColor.rgb, 0.0, 1.0) * uTint.a + uTint.rgb, vColor.a);
}
)";

constexpr int SHADING_KINDS = 3;
// Indexed by ProgramIndex, so the order must follow the values of Material::Shading. The vertex
// shader never tests UNLIT: that kind takes the #else branch.
constexpr std::array<const char*, SHADING_KINDS> SHADING_DEFINES = {"#define LIT\n", "#define UNLIT\n",
                                                                    "#define SKY\n"};

int ProgramIndex(Material::Shading shading) {
    return static_cast<int>(shading);
}

// The states DrawCamera draws in: opaque, the environment sphere (no depth
// writes) and transparent (blended, no depth writes).
struct WarmState {
    Material::Shading shading;
    bool blend;
    bool depthWrite;
};
// warmSteps takes its step count from this array's size, so an added entry becomes one more
// warm-up step.
constexpr std::array<WarmState, 6> WARM_STATES = {{{Material::Shading::LIT, false, true},
                                                   {Material::Shading::UNLIT, false, true},
                                                   {Material::Shading::SKY, false, false},
                                                   {Material::Shading::LIT, true, false},
                                                   {Material::Shading::UNLIT, true, false},
                                                   {Material::Shading::LIT, false, false}}};
// What a step is guessed to take before one has been timed.
constexpr double WARM_STEP_GUESS_MS = 2.0;

struct Uniforms {
    GLint model, normalMatrix, view, projection, color, cameraPosition, toLight, lightColor, ambient, shine,
        topColor, fogColor, fogDensity, tint;
};

// One submesh to draw for the current camera. The pointers own nothing and need to hold only until
// that camera's items are drawn; the next Collect clears the list.
struct DrawItem {
    const glm::mat4* model; // placement in the world, unchanged while the frame draws
    const Mesh* mesh;
    const Material* material;
    int subMesh;
    // Index into programs and uniforms. It can differ from the material's shading, since Collect
    // draws particles with a sky material as unlit.
    int program;
    bool sky;
    bool blend;     // drawn in the transparent pass
    bool cull;      // back faces culled
    float distance; // from the camera to the bounds centre
};

// Planes of the view volume (inward normals) from a view-projection matrix.
using Frustum = std::array<glm::vec4, 6>;

// A point is inside when -w <= x <= w in clip space, and likewise for y and z, so each plane is
// the matrix's last row plus or minus another row. For an identity matrix the first plane is (1,
// 0, 0, 1), which means x + 1 >= 0.
Frustum FrustumOf(const glm::mat4& viewProjection) {
    // glm stores columns; after transposing, m[i] is row i.
    const glm::mat4 m = glm::transpose(viewProjection);
    Frustum planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& p : planes) {
        // Scaled to a unit normal, so a plane's dot product is a distance in world units that
        // SphereVisible can compare with a radius.
        p /= glm::length(glm::vec3(p));
    }
    return planes;
}

// Goes round the cached `culling` and `blending` flags, so a caller that changes one of those
// states here must update the flag itself.
void SetEnabled(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

// Rejects a sphere only when it lies wholly behind one plane. With radius 2, a centre 1.5 behind a
// plane is kept and one 2.5 behind is dropped. A sphere near a corner may pass although it is
// outside, which costs a draw but loses nothing visible.
bool SphereVisible(const Frustum& frustum, const glm::vec3& centre, float radius) {
    for (const glm::vec4& p : frustum) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) {
            return false;
        }
    }
    return true;
}

// The depth buffer shares its words with the stencil, which nothing draws
// with: clearing the two together lets a software rasteriser fill whole
// words instead of keeping every pixel's stencil byte.
constexpr GLbitfield DEPTH_CLEAR = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

} // namespace

struct Renderer::Impl {
    std::array<GlProgram, SHADING_KINDS> programs;
    std::array<Uniforms, SHADING_KINDS> uniforms{};
    bool ready = false;
    Material defaultMaterial;
    Material particleMaterial{glm::vec4(1.0f), Material::Shading::UNLIT};
    // Particle geometry is built in world space.
    glm::mat4 identity{1.0f};
    std::vector<Camera*> cameras;
    std::vector<Camera*> overCameras; // drawOverUi ones, by overlaySortOrder
    std::vector<DrawItem> items;
    Overlay overlay;
    LayeredOverlay layeredOverlay;
    GuiOverlay guiOverlay;
    InterfaceTint interfaceTint;
    int lastWidth = 0;
    int lastHeight = 0;
    Stats stats;
    BudgetedSteps warmSteps{WARM_STATES.size(), WARM_STEP_GUESS_MS};
    GLuint warmVao = 0, warmVbo = 0;

    // GL state as last set by this renderer within a frame, to skip repeats.
    int boundProgram = -1;
    // Compared by address and never dereferenced through this pointer; null forces the next Draw
    // to bind again.
    const Mesh* boundMesh = nullptr;
    const Material* boundMaterial = nullptr;
    bool culling = true;
    bool blending = false;

    bool Build();
    void DrawCamera(Camera& camera, World& world, const RenderSettings& settings, int width, int height,
                    const ScreenTint& tint);
    void Collect(World& world, const Camera& camera, const glm::vec3& eye, const Frustum& frustum);
    void Draw(const DrawItem& item);
    void UseProgram(int program);
    void LeaveForOverlay(int width, int height);
    void SetCulling(bool on);
    void SetBlending(bool on);
    void SetDrawState(bool blend, bool depthWrite);
    void WarmStep(const WarmState& state);
    void ReleaseWarmResources();
};

bool Renderer::Impl::Build() {
    for (int kind = 0; kind < SHADING_KINDS; ++kind) {
        const std::string header = std::string(SHADING_DEFINES[kind]);
        std::string error;
        if (!programs[kind].Build((header + VERTEX_SHADER).c_str(), (header + FRAGMENT_SHADER).c_str(),
                                  &error)) {
            Log::Write("render: scene shader failed to build, drawing nothing: " + error);
            return false;
        }
        const GlProgram& p = programs[kind];
        uniforms[kind] = {p.Uniform("uModel"),      p.Uniform("uNormalMatrix"), p.Uniform("uView"),
                          p.Uniform("uProjection"), p.Uniform("uColor"),        p.Uniform("uCameraPosition"),
                          p.Uniform("uToLight"),    p.Uniform("uLightColor"),   p.Uniform("uAmbient"),
                          p.Uniform("uShine"),      p.Uniform("uTopColor"),     p.Uniform("uFogColor"),
                          p.Uniform("uFogDensity"), p.Uniform("uTint")};
    }
    return true;
}

// Compiles the shaders at once. A failure does not throw; Ready() reports it.
Renderer::Renderer() : impl_(std::make_unique<Impl>()) {
    impl_->ready = impl_->Build();
    // Room for common sizes; larger scenes just make the vectors grow.
    impl_->cameras.reserve(8);
    impl_->items.reserve(512);
}

Renderer::~Renderer() {
    // Still holds objects if warming stopped before its last step.
    impl_->ReleaseWarmResources();
    GpuMeshes::ReleaseAll();
}

bool Renderer::Ready() const {
    return impl_->ready;
}

// Has no effect on the picture while a layered overlay is set, since Render then leaves the plain
// one uncalled.
void Renderer::SetOverlay(Overlay overlay) {
    impl_->overlay = std::move(overlay);
}

// Called with a lower and an upper sort order, possibly several times a frame, so that panel
// cameras can draw between slices. An empty function brings the plain overlay back.
void Renderer::SetLayeredOverlay(LayeredOverlay overlay) {
    impl_->layeredOverlay = std::move(overlay);
}

void Renderer::SetGuiOverlay(GuiOverlay overlay) {
    impl_->guiOverlay = std::move(overlay);
}

void Renderer::SetInterfaceTint(InterfaceTint query) {
    impl_->interfaceTint = std::move(query);
}

void Renderer::RenderScene(World& world, const RenderSettings& settings, int width, int height) {
    Render(world, settings, width, height);
}

// Sets just the viewport before the callback; other GL state is left to the callback.
void Renderer::RenderGui(const Gui& gui, int width, int height) {
    if (impl_->guiOverlay && width > 0 && height > 0) {
        glViewport(0, 0, width, height);
        impl_->guiOverlay(gui, width, height);
    }
}

// The reference stays the same, but its contents restart from zero at each Render and add up over
// the cameras of that frame.
const Renderer::Stats& Renderer::LastStats() const {
    return impl_->stats;
}

void Renderer::Render(World& world, const RenderSettings& settings, int width, int height) {
    Impl& r = *impl_;
    r.stats = {};
    r.lastWidth = width;
    r.lastHeight = height;
    if (width <= 0 || height <= 0) {
        return;
    }
    GpuMeshes::CollectGarbage();

    r.cameras.clear();
    for (Camera* camera : Camera::Enabled()) {
        if (&camera->GetWorld() == &world) {
            r.cameras.push_back(camera);
        }
    }
    std::sort(r.cameras.begin(), r.cameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->CreationOrder() < b->CreationOrder();
    });

    r.overCameras.clear();
    if (r.ready) {
        for (Camera* camera : r.cameras) {
            if (camera->drawOverUi) {
                r.overCameras.push_back(camera);
            }
        }
    }
    // Between the overlay's slices, by their sort order. Insertion sort:
    // stable (depth order kept within one sort order), no allocation.
    for (size_t i = 1; r.layeredOverlay && i < r.overCameras.size(); ++i) {
        for (size_t j = i;
             j > 0 && r.overCameras[j - 1]->overlaySortOrder > r.overCameras[j]->overlaySortOrder; --j) {
            std::swap(r.overCameras[j - 1], r.overCameras[j]);
        }
    }

    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const bool anyUnderUi =
        std::any_of(r.cameras.begin(), r.cameras.end(), [](const Camera* c) { return !c->drawOverUi; });
    // The canvases drawn straight over the cameras under the interface: all
    // of them with a plain overlay, else those up to the first panel camera.
    const int64_t firstSliceEnd =
        r.layeredOverlay && !r.overCameras.empty() ? r.overCameras.front()->overlaySortOrder : HIGHEST_ORDER;
    // A full-screen opaque panel (an advert, a cover) would paint over the
    // whole 3D picture: a software rasteriser would still pay for every pixel.
    // A full-screen dimmer is applied as the picture is drawn instead.
    const ScreenTint tint = r.ready && anyUnderUi && r.interfaceTint
                                ? r.interfaceTint(width, height, firstSliceEnd)
                                : ScreenTint{};
    if (!anyUnderUi || !r.ready) {
        // Still a defined picture under the UI.
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | DEPTH_CLEAR);
    }
    if (r.ready && !tint.Hides()) {
        for (Camera* camera : r.cameras) {
            if (!camera->drawOverUi) {
                r.DrawCamera(*camera, world, settings, width, height, tint);
            }
        }
    }
    r.LeaveForOverlay(width, height);
    if (!r.layeredOverlay) {
        if (r.overlay) {
            r.overlay(width, height);
        }
        for (Camera* camera : r.overCameras) {
            r.DrawCamera(*camera, world, settings, width, height, ScreenTint{});
            r.LeaveForOverlay(width, height);
        }
        return;
    }
    int64_t drawn = LOWEST_ORDER;
    for (Camera* camera : r.overCameras) {
        if (camera->overlaySortOrder > drawn) {
            r.layeredOverlay(width, height, drawn, camera->overlaySortOrder);
            drawn = camera->overlaySortOrder;
        }
        r.DrawCamera(*camera, world, settings, width, height, ScreenTint{});
        r.LeaveForOverlay(width, height);
    }
    r.layeredOverlay(width, height, drawn, HIGHEST_ORDER);
}

// Leaves GL as the UI passes expect it.
void Renderer::Impl::LeaveForOverlay(int width, int height) {
    // The element buffer binding belongs to the vertex array, so a mesh's array left bound could
    // be altered by the interface's own buffer calls. The cached bindings are not updated here, so
    // this must not run in the middle of a camera's draws.
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    // Undoes the clockwise setting DrawCamera makes for its mirrored view.
    glFrontFace(GL_CCW);
    glViewport(0, 0, width, height);
}

void Renderer::Impl::DrawCamera(Camera& camera, World& world, const RenderSettings& settings, int width,
                                int height, const ScreenTint& tint) {
    camera.NotifyBeforeRender();
    ++stats.cameras;

    const glm::vec4& rect = camera.viewport;
    const int vx = static_cast<int>(rect.x * width + 0.5f);
    const int vw = std::max(1, static_cast<int>(rect.z * width + 0.5f));
    const int vh = std::max(1, static_cast<int>(rect.w * height + 0.5f));
    const int vy = height - static_cast<int>((rect.y + rect.w) * height + 0.5f);
    glViewport(vx, vy, vw, vh);
    const bool partial = vx > 0 || vy > 0 || vw < width || vh < height;
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
    }
    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 projection = camera.ProjectionMatrix(static_cast<float>(vw) / static_cast<float>(vh));
    const glm::vec3 eye = camera.GetTransform().GetPosition();
    Collect(world, camera, eye, FrustumOf(projection * view));

    glDepthMask(GL_TRUE);
    // The colour is cleared even where an environment sphere will paint
    // every pixel: a software rasteriser that starts a tile with a clear
    // has it in cache for the draws that follow, which otherwise wait on
    // memory at their first touch of it.
    if (camera.clearMode == Camera::ClearMode::SOLID_COLOR) {
        const glm::vec3 c = tint.Apply(glm::clamp(glm::vec3(camera.backgroundColor), 0.0f, 1.0f));
        glClearColor(c.r, c.g, c.b, camera.backgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | DEPTH_CLEAR);
    } else if (camera.clearMode != Camera::ClearMode::NOTHING) {
        glClear(DEPTH_CLEAR);
    }
    if (partial) {
        glDisable(GL_SCISSOR_TEST);
    }

    // The oldest enabled light of this world.
    const Light* light = nullptr;
    for (const Light* candidate : Light::Enabled()) {
        if (&candidate->GetWorld() == &world &&
            (!light || candidate->CreationOrder() < light->CreationOrder())) {
            light = candidate;
        }
    }
    const glm::vec3 toLight = light ? -light->GetTransform().Forward() : glm::vec3(0, 1, 0);
    const glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3(0.0f);
    const float fogDensity = settings.fog && settings.fogDensity > 0.0f ? settings.fogDensity : 0.0f;
    for (int kind = 0; kind < SHADING_KINDS; ++kind) {
        const Uniforms& u = uniforms[kind];
        glUseProgram(programs[kind].Id());
        glUniformMatrix4fv(u.view, 1, GL_FALSE, glm::value_ptr(view));
        glUniformMatrix4fv(u.projection, 1, GL_FALSE, glm::value_ptr(projection));
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(eye));
        glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
        glUniform3fv(u.lightColor, 1, glm::value_ptr(lightColor));
        glUniform3fv(u.ambient, 1, glm::value_ptr(settings.ambientColor));
        glUniform4fv(u.fogColor, 1, glm::value_ptr(settings.fogColor));
        glUniform1f(u.fogDensity, fogDensity);
        glUniform4f(u.tint, tint.add.r, tint.add.g, tint.add.b, tint.keep);
    }
    boundProgram = SHADING_KINDS - 1;
    boundMesh = nullptr;
    boundMaterial = nullptr;

    SetDrawState(false, true);
    blending = false;
    // The view mirrors (see Camera::ViewMatrix), so counter-clockwise
    // triangles reach the screen clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    culling = true;

    // The opaque objects near to far, so hidden surfaces fail the depth test
    // instead of being painted over (a software rasteriser pays for every
    // pixel written). The environment sphere after them, on the far plane:
    // it paints only the pixels no object covers, where it would otherwise
    // fill the whole screen once more. Transparent objects last, far to near.
    const auto transparentBegin =
        std::partition(items.begin(), items.end(), [](const DrawItem& item) { return !item.blend; });
    std::sort(items.begin(), transparentBegin, [](const DrawItem& a, const DrawItem& b) {
        if (a.sky != b.sky) {
            return b.sky;
        }
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        if (a.program != b.program) {
            return a.program < b.program;
        }
        return a.material < b.material;
    });
    std::sort(transparentBegin, items.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it == transparentBegin) {
            glDepthMask(GL_FALSE);
            SetBlending(true);
        }
        if (!it->sky) {
            Draw(*it);
            continue;
        }
        // The farthest thing there is: nothing drawn after it needs its depth.
        glDepthMask(GL_FALSE);
        Draw(*it);
        glDepthMask(it < transparentBegin ? GL_TRUE : GL_FALSE);
    }
    glDepthMask(GL_TRUE);
    SetBlending(false);

    camera.NotifyAfterRender();
}

// Fills `items` for one camera, unsorted: one entry per submesh of a visible mesh, one per visible
// emitter. DrawCamera sorts them afterwards.
void Renderer::Impl::Collect(World& world, const Camera& camera, const glm::vec3& eye,
                             const Frustum& frustum) {
    items.clear();
    for (const MeshRenderer* renderer : MeshRenderer::Enabled()) {
        const Mesh* mesh = renderer->mesh.get();
        // The null test has to stay before the read of mesh->indices.
        if (!renderer->visible || !mesh || mesh->indices.empty() || &renderer->GetWorld() != &world ||
            !camera.DrawsLayer(renderer->Object().Layer())) {
            continue;
        }
        // Has to stay a reference: its address goes into the draw item, and a local copy would be
        // gone by the time Draw reads it.
        const glm::mat4& model = renderer->GetTransform().LocalToWorld();
        const glm::vec3 centre =
            glm::vec3(model * glm::vec4((mesh->BoundsMin() + mesh->BoundsMax()) * 0.5f, 1.0f));
        // The largest axis scale makes the sphere enclose the mesh under uneven scaling too.
        // Bounds with a diagonal of 2 and scale (1, 2, 1) give radius 2 * 0.5 * 2 = 2.
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        const float radius = glm::length(mesh->BoundsMax() - mesh->BoundsMin()) * 0.5f * scale;
        if (!SphereVisible(frustum, centre, radius)) {
            continue;
        }
        const float distance = glm::length(centre - eye);
        // Culling and distance come from the near mesh even when the far one is drawn. An empty
        // far mesh leaves the near one in use.
        if (renderer->farMesh && distance > renderer->farDistance && !renderer->farMesh->indices.empty()) {
            mesh = renderer->farMesh.get();
        }
        const auto& materials = renderer->GetSharedMaterials();
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            const Material* material = nullptr;
            if (!materials.empty()) {
                // The last material serves the submeshes beyond the list: two materials over four
                // submeshes are used as 0, 1, 1, 1.
                material = materials[std::min<size_t>(s, materials.size() - 1)].get();
            }
            if (!material) {
                material = &defaultMaterial;
            }
            const bool sky = material->shading == Material::Shading::SKY;
            items.push_back({&model, mesh, material, s, ProgramIndex(material->shading), sky,
                             material->IsTransparent(), !material->doubleSided && !sky, distance});
        }
    }
    // Each emitter is one item, its particles built to face this camera.
    const glm::vec3 right = camera.GetTransform().Right();
    const glm::vec3 up = camera.GetTransform().Up();
    for (ParticleEmitter* emitter : ParticleEmitter::Enabled()) {
        // Tested before BuildGeometry, so hidden or empty emitters cost no geometry.
        if (!emitter->visible || emitter->ParticleCount() == 0 || &emitter->GetWorld() != &world ||
            !camera.DrawsLayer(emitter->Object().Layer())) {
            continue;
        }
        // Built before the frustum test, which needs its bounds. The item keeps the address of
        // this mesh, so it must stay unchanged until this camera has drawn.
        const Mesh& geometry = emitter->BuildGeometry(right, up);
        const glm::vec3 centre = (geometry.BoundsMin() + geometry.BoundsMax()) * 0.5f;
        if (geometry.indices.empty() ||
            !SphereVisible(frustum, centre,
                           glm::length(geometry.BoundsMax() - geometry.BoundsMin()) * 0.5f)) {
            continue;
        }
        const Material* material = emitter->material ? emitter->material.get() : &particleMaterial;
        // The sky program would push particles to the far plane, behind the objects.
        const Material::Shading shading =
            material->shading == Material::Shading::SKY ? Material::Shading::UNLIT : material->shading;
        // Blending is the emitter's decision here, not the material's, and both sides of a
        // particle are drawn.
        items.push_back({&identity, &geometry, material, 0, ProgramIndex(shading), false,
                         emitter->NeedsBlending(), false, glm::length(centre - eye)});
    }
}

// Colour and shine are uniforms of the program, so a switch forgets the material and Draw uploads
// it again. The vertex array does not depend on the program, so boundMesh stays.
void Renderer::Impl::UseProgram(int program) {
    if (program != boundProgram) {
        glUseProgram(programs[program].Id());
        boundProgram = program;
        boundMaterial = nullptr;
    }
}

// Correct only while the flag matches GL, which DrawCamera ensures at its start.
void Renderer::Impl::SetCulling(bool on) {
    if (on != culling) {
        on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        culling = on;
    }
}

void Renderer::Impl::SetBlending(bool on) {
    if (on != blending) {
        on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        blending = on;
    }
}

void Renderer::Impl::Draw(const DrawItem& item) {
    const Mesh::SubMesh range = item.mesh->GetSubMesh(item.subMesh);
    // Leaves before any state or count changes.
    if (range.indexCount == 0) {
        return;
    }
    UseProgram(item.program);
    const Uniforms& u = uniforms[item.program];
    const Material& material = *item.material;
    // Items sharing a material object in a row upload its values once.
    if (&material != boundMaterial) {
        glUniform4fv(u.color, 1, glm::value_ptr(material.color));
        glUniform2f(u.shine, material.specular, material.rim);
        if (item.sky) {
            // Without a top colour of its own, the sky gets the same colour at both ends and no
            // gradient.
            const glm::vec4 top = material.GetColor(Material::SKY_TOP_COLOR, material.color);
            glUniform4fv(u.topColor, 1, glm::value_ptr(top));
        }
        boundMaterial = &material;
    }
    // Seen from inside, an environment sphere shows its back faces.
    SetCulling(item.cull);

    const glm::mat4& model = *item.model;
    // The inverse transpose keeps normals at right angles to a surface under uneven scale: scale
    // (1, 2, 1) turns (1, 1, 0) into (1, 0.5, 0). The shader restores unit length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    if (item.mesh != boundMesh) {
        GpuMeshes::Bind(*item.mesh);
        boundMesh = item.mesh;
    }
    // The last argument is a byte offset into the bound index buffer: firstIndex 6 gives 24.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<uintptr_t>(range.firstIndex) * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(range.indexCount / 3);
}

// The depth and blend state of the scene's draws; WarmUp compiles for the same.
void Renderer::Impl::SetDrawState(bool blend, bool depthWrite) {
    glEnable(GL_DEPTH_TEST);
    // The sky's vertices land exactly on the cleared depth, which a plain less-than test would
    // reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    SetEnabled(GL_BLEND, blend);
    // Alpha has factors of its own so that drawing over an opaque target keeps it opaque: 0.5 over
    // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws a triangle that covers no pixel, which still makes the driver prepare the program for this
// state. It changes the program, vertex array, depth and blend state, which WarmUp saves and
// restores around it.
void Renderer::Impl::WarmStep(const WarmState& state) {
    if (!warmVao) {
        glGenVertexArrays(1, &warmVao);
        glGenBuffers(1, &warmVbo);
        glBindVertexArray(warmVao);
        glBindBuffer(GL_ARRAY_BUFFER, warmVbo);
        // One vertex three times: a triangle with no area, in the layout of every mesh.
        const std::array<Mesh::Vertex, 3> triangle{};
        glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle.data(), GL_STATIC_DRAW);
        // Needs the vertex array and the buffer bound, since the array records the attribute
        // layout together with that buffer.
        GpuMeshes::DescribeVertices();
    }
    glBindVertexArray(warmVao);
    glUseProgram(programs[ProgramIndex(state.shading)].Id());
    SetDrawState(state.blend, state.depthWrite);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Zeroing the handles makes a second call do nothing, and lets WarmStep create the objects again.
void Renderer::Impl::ReleaseWarmResources() {
    if (warmVao) {
        glDeleteBuffers(1, &warmVbo);
        glDeleteVertexArrays(1, &warmVao);
        warmVao = warmVbo = 0;
    }
}

// Returns true while steps remain, so a caller repeats it, for instance once a frame, until it
// returns false. A budget too small for a step changes no GL state; failed shaders give false at
// once.
bool Renderer::WarmUp(double budgetMs) {
    Impl& r = *impl_;
    if (!r.ready || !r.warmSteps.Fits(budgetMs)) {
        return r.ready && !r.warmSteps.Done();
    }
    // Taken before the state queries and the flush, so their time counts against the budget.
    const auto start = std::chrono::steady_clock::now();
    GLint program = 0, vertexArray = 0;
    GLboolean depthTest = GL_FALSE, depthMask = GL_TRUE, blend = GL_FALSE;
    GLint depthFunc = GL_LESS, sourceRgb = GL_ONE, destinationRgb = GL_ZERO, sourceAlpha = GL_ONE,
          destinationAlpha = GL_ZERO;
    // The calls may fall between other GL users' draws, so the state WarmStep changes is read
    // first and put back below.
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetBooleanv(GL_DEPTH_TEST, &depthTest);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetBooleanv(GL_BLEND, &blend);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetIntegerv(GL_BLEND_SRC_RGB, &sourceRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &destinationRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &sourceAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &destinationAlpha);
    // Starts rasterising the frame drawn so far, beside the compiles below.
    glFlush();
    // The driver compiles as it takes each draw, on this thread.
    const bool more =
        r.warmSteps.Run(start, budgetMs, [&r](size_t index) { r.WarmStep(WARM_STATES[index]); });

    glUseProgram(static_cast<GLuint>(program));
    glBindVertexArray(static_cast<GLuint>(vertexArray));
    SetEnabled(GL_DEPTH_TEST, depthTest);
    glDepthFunc(static_cast<GLenum>(depthFunc));
    glDepthMask(depthMask);
    SetEnabled(GL_BLEND, blend);
    glBlendFuncSeparate(static_cast<GLenum>(sourceRgb), static_cast<GLenum>(destinationRgb),
                        static_cast<GLenum>(sourceAlpha), static_cast<GLenum>(destinationAlpha));
    // The triangle has no further use once the last step has run.
    if (!more) {
        r.ReleaseWarmResources();
    }
    return more;
}

// Reads the framebuffer that is bound for reading, so call it after Render and before the picture
// is swapped away or drawn over.
bool Renderer::SaveScreenshot(const std::string& pngPath) {
    const int width = impl_->lastWidth;
    const int height = impl_->lastHeight;
    if (width <= 0 || height <= 0) {
        Log::Write("render: no frame rendered yet, no screenshot written to " + pngPath);
        return false;
    }
    // Widened before multiplying, so large sizes do not overflow int.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    // By default GL pads rows to 4 bytes: a row 5 pixels wide would take 16 bytes instead of 15
    // and run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; PNG starts at the top.
    const size_t stride = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> row(stride);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 then 1 and 3 change places, and
    // the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = pixels.data() + y * stride;
        uint8_t* bottom = pixels.data() + (height - 1 - y) * stride;
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
    if (!PngWriter::Write(pngPath, width, height, 3, pixels.data())) {
        Log::Write("render: cannot write the screenshot " + pngPath);
        return false;
    }
    return true;
}

} // namespace engine
