#include "engine/ui/UiRenderer.h"

#include "engine/core/BudgetedSteps.h"
#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiDrawList.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

const char* VERTEX_SHADER = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in vec4 aParams;
layout(location = 6) in vec4 aClip;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vScreen;
flat out vec2 vHalfSize;
flat out vec4 vParams;
flat out vec4 vClip;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vScreen = aPosition;
    vHalfSize = aHalfSize;
    vParams = aParams;
    vClip = aClip;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Modes: 0 solid, 1 sprite, 2 glyph coverage, 3 sprite alpha only (shadows).
// Shapes: 0 rounded box (radius 0 is a plain rect), 1 ellipse, 2 none.
// MODE, SHAPE and CLIP are defined per program (UiDrawList::VariantOf), so
// each pixel pays for its own kind of widget only.
// Output is premultiplied; sprites are premultiplied when uploaded. uTint
// is what the dimmers over a run, left out of the list, do to it
// (ScreenTint: rgb added, a the share kept); on premultiplied colour the
// added part scales with the pixel's alpha.
const char* FRAGMENT_SHADER = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vScreen;
flat in vec2 vHalfSize;
flat in vec4 vParams;
flat in vec4 vClip;
uniform sampler2D uTexture;
uniform vec2 uTexelSize; // glyph uvs are in texels of a page that grows
uniform vec4 uTint;
out vec4 fragColor;

float BoxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float EllipseDistance(vec2 p, vec2 radii) {
    radii = max(radii, vec2(1e-3));
    float k = length(p / radii);
    if (k < 1e-5) {
        return -min(radii.x, radii.y);
    }
    vec2 gradient = p / (radii * radii) / k;
    return (k - 1.0) / max(length(gradient), 1e-5);
}

void main() {
#if CLIP
    if (vScreen.x < vClip.x || vScreen.y < vClip.y || vScreen.x > vClip.z || vScreen.y > vClip.w) {
        discard;
    }
#endif
#if SHAPE == 0
    float coverage = clamp(0.5 - BoxDistance(vLocal, vHalfSize, vParams.x) / vParams.y, 0.0, 1.0);
#elif SHAPE == 1
    float coverage = clamp(0.5 - EllipseDistance(vLocal, vHalfSize) / vParams.y, 0.0, 1.0);
#else
    float coverage = 1.0;
#endif
    vec4 color = vec4(vColor.rgb * vColor.a, vColor.a);
#if MODE == 1
    color *= texture(uTexture, vUv);
#elif MODE == 2
    coverage *= texture(uTexture, vUv * uTexelSize).r;
#elif MODE == 3
    coverage *= texture(uTexture, vUv).a;
#endif
    fragColor = color * coverage;
    fragColor.rgb = fragColor.rgb * uTint.a + uTint.rgb * fragColor.a;
    if (fragColor.a <= 0.0) {
        discard;
    }
}
)";

// One program per UiDrawList variant, built the first time a run needs it.
struct VariantProgram {
    GlProgram program;
    bool built = false;
    bool failed = false;
    int screenUniform = -1;
    int textureUniform = -1;
    int texelSizeUniform = -1;
    int tintUniform = -1;
    ScreenTint tint; // as last set on the program
};

void BuildVariant(int variant, VariantProgram& p) {
    const std::string header =
        "#define MODE " + std::to_string(static_cast<int>(UiDrawList::ModeOf(variant))) + "\n#define SHAPE " +
        std::to_string(static_cast<int>(UiDrawList::ShapeOf(variant))) + "\n#define CLIP " +
        (UiDrawList::ClippedIn(variant) ? "1" : "0") + "\n";
    std::string error;
    if (p.program.Build(VERTEX_SHADER, (header + FRAGMENT_SHADER).c_str(), &error)) {
        p.built = true;
        p.screenUniform = p.program.Uniform("uScreen");
        p.textureUniform = p.program.Uniform("uTexture");
        p.texelSizeUniform = p.program.Uniform("uTexelSize");
        p.tintUniform = p.program.Uniform("uTint");
        p.program.Use();
        glUniform4f(p.tintUniform, p.tint.add.r, p.tint.add.g, p.tint.add.b, p.tint.keep);
    } else {
        p.failed = true;
        Log::Write("ui: an interface shader does not build, widgets of its kind will not draw: " + error);
    }
}

// A vertex array reading UiVertex from `vbo`.
GLuint MakeVertexArray(GLuint vbo) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    // glVertexAttribPointer records whichever buffer is bound at the time of the call, so `vbo`
    // must be bound before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    struct Attribute {
        int size;
        size_t offset;
    };
    // The position in this table is the attribute location in the vertex shader; reordering one
    // without the other feeds the shader wrong fields.
    const Attribute attributes[] = {
        {2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},       {4, offsetof(UiVertex, color)},
        {2, offsetof(UiVertex, local)},    {2, offsetof(UiVertex, halfSize)}, {4, offsetof(UiVertex, params)},
        {4, offsetof(UiVertex, clip)},
    };
    for (GLuint i = 0; i < sizeof(attributes) / sizeof(attributes[0]); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(attributes[i].offset));
    }
    // This leaves `vbo` bound to GL_ARRAY_BUFFER, which WarmUp relies on when it fills its buffer
    // right after this call.
    glBindVertexArray(0);
    return vao;
}

// The white texel solid widgets sample.
GLuint MakeWhiteTexture() {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    GLuint white = 0;
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete; this one has a single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return white;
}

// The GL copy of one sprite. The weak owner does not prolong the sprite's life; it tells
// ForgetDeadSprites when the texture can go.
struct SpriteTexture {
    GLuint texture = 0;
    std::weak_ptr<const Sprite> owner;
};

// What was last uploaded for an atlas slot. SyncPages compares the id and version with the atlas
// to see whether an upload is due, and the size to see whether the storage still fits.
struct PageTexture {
    GLuint texture = 0;
    uint64_t pageId = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
};

// Box-filters premultiplied RGBA pixels to the next mipmap level (each side
// halved, down to 1), in place; `width` and `height` become the new size.
// In place is safe: a pixel is written only after the source pixels at or
// before its position have been read.
void HalveInPlace(std::vector<uint8_t>& pixels, int& width, int& height) {
    // Odd sides round down, so 3 x 3 goes straight to 1 x 1 and the last row and column do not
    // contribute.
    const int w = std::max(1, width / 2);
    const int h = std::max(1, height / 2);
    const auto texel = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; };
    for (int y = 0; y < h; ++y) {
        const int y0 = std::min(2 * y, height - 1);
        // The clamp matters once a side has shrunk to 1: the same row or column is then read
        // twice, so the average stays right.
        const int y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1);
            const int x1 = std::min(2 * x + 1, width - 1);
            const uint8_t* a = texel(x0, y0);
            const uint8_t* b = texel(x1, y0);
            const uint8_t* c = texel(x0, y1);
            const uint8_t* d = texel(x1, y1);
            uint8_t averaged[4];
            for (int k = 0; k < 4; ++k) {
                // Adding 2 rounds to nearest: 255, 255, 0 and 0 sum to 510 and give 128.
                averaged[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
            // Written with the new row length `w`, while the reads above still use the old
            // `width`; that is why the caller's sizes change only after the loops.
            std::copy(averaged, averaged + 4, &pixels[(static_cast<size_t>(y) * w + x) * 4]);
        }
    }
    width = w;
    height = h;
}

// A mipmapped, edge-clamped texture of premultiplied RGBA `pixels` (which
// are left holding the 1x1 level).
GLuint UploadMipmapped(std::vector<uint8_t>& pixels, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The smaller levels are averaged here rather than by glGenerateMipmap: a
    // software rasteriser makes those by drawing into the texture, and then
    // waits for the whole frame to be drawn each time it is sampled.
    for (int level = 0;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        // The chain has to run down to 1 x 1 for the mipmap filter set below, or the texture would
        // be incomplete. A 4 x 4 sprite gets levels of 4, 2 and 1; an 8 x 2 one gets 8 x 2, 4 x 1,
        // 2 x 1 and 1 x 1.
        if (width == 1 && height == 1) {
            break;
        }
        HalveInPlace(pixels, width, height);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Fills the bound texture with a glyph page's coverage.
void UploadGlyphPage(int width, int height, const uint8_t* coverage) {
    // Coverage is one byte per texel with tightly packed rows; GL's default alignment of 4 would
    // skip bytes after each row whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The fixed state interface draws run with, for as long as it lives; the
// state before is put back afterwards.
class InterfaceState {
public:
    // The initialisers read the four switches before the body changes them; the blend factors and
    // depth mask are likewise read before being set.
    InterfaceState()
        : depthTest_(glIsEnabled(GL_DEPTH_TEST)), cull_(glIsEnabled(GL_CULL_FACE)),
          scissor_(glIsEnabled(GL_SCISSOR_TEST)), blend_(glIsEnabled(GL_BLEND)) {
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb_);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb_);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha_);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha_);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Matches the premultiplied shader output. Half-transparent red arrives as (0.5, 0, 0,
        // 0.5), and over white gives (1, 0.5, 0.5).
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
    }
    ~InterfaceState() {
        glBindVertexArray(0);
        // The constructor turned depth test, culling and scissor off and blending on, so restoring
        // takes action only where the earlier value was the opposite.
        if (depthTest_) {
            glEnable(GL_DEPTH_TEST);
        }
        if (cull_) {
            glEnable(GL_CULL_FACE);
        }
        if (scissor_) {
            glEnable(GL_SCISSOR_TEST);
        }
        if (!blend_) {
            glDisable(GL_BLEND);
        }
        glBlendFuncSeparate(blendSrcRgb_, blendDstRgb_, blendSrcAlpha_, blendDstAlpha_);
        glDepthMask(depthMask_);
    }
    InterfaceState(const InterfaceState&) = delete;
    InterfaceState& operator=(const InterfaceState&) = delete;

private:
    GLboolean depthTest_, cull_, scissor_, blend_;
    GLint blendSrcRgb_ = 0, blendDstRgb_ = 0, blendSrcAlpha_ = 0, blendDstAlpha_ = 0;
    GLboolean depthMask_ = GL_TRUE;
};

// What a warm-up step is expected to cost until one has been measured, and
// at most: a compile takes 4 to 9 ms on a software rasteriser.
constexpr double WARM_STEP_GUESS_MS = 8.0;

// What a warm-up step draws with: the texture kinds compile apart, and so
// do sprites of a power-of-two size and of another.
enum class WarmTexture { WHITE, GLYPH_PAGE, EVEN_SPRITE, ODD_SPRITE };

struct WarmStep {
    int variant;
    WarmTexture texture;
};

// Unclipped programs first, the most common; each with the textures its mode samples.
std::vector<WarmStep> WarmSteps() {
    std::vector<WarmStep> steps;
    for (int clipped = 0; clipped < 2; ++clipped) {
        for (int shape = 0; shape < UiDrawList::SHAPES; ++shape) {
            for (int mode = 0; mode < UiDrawList::MODES; ++mode) {
                // The inverse of ModeOf, ShapeOf and ClippedIn: clipped 1, shape 2, mode 1 gives
                // (3 + 2) * 4 + 1 = 21, and 21 % 4 = 1, 21 / 4 % 3 = 2, 21 >= 12. The three
                // shapes, clipped and not, need 6 steps each, 36 in all.
                const int variant = (clipped * UiDrawList::SHAPES + shape) * UiDrawList::MODES + mode;
                switch (UiDrawList::ModeOf(variant)) {
                case UiDrawList::Mode::SOLID:
                    steps.push_back({variant, WarmTexture::WHITE});
                    break;
                case UiDrawList::Mode::GLYPH:
                    steps.push_back({variant, WarmTexture::GLYPH_PAGE});
                    break;
                case UiDrawList::Mode::SPRITE:
                case UiDrawList::Mode::SPRITE_ALPHA:
                    steps.push_back({variant, WarmTexture::EVEN_SPRITE});
                    steps.push_back({variant, WarmTexture::ODD_SPRITE});
                    break;
                }
            }
        }
    }
    return steps;
}

} // namespace

struct UiRenderer::Impl {
    UiBatcher batcher;
    UiDrawList list;
    std::array<VariantProgram, UiDrawList::VARIANTS> programs;
    // Ahead-of-use compiles (WarmUp): the next step, and what the steps draw with.
    BudgetedSteps warmSteps{WarmSteps().size(), WARM_STEP_GUESS_MS};
    GLuint warmVao = 0, warmVbo = 0, warmPage = 0, warmEvenSprite = 0, warmOddSprite = 0;
    // Set once Prepare has made the shared GL objects; Release does nothing without it.
    bool ready = false;
    GLuint vao = 0;
    GLuint vbo = 0;
    // Bytes reserved for the vertex buffer, which may exceed what the current frame fills.
    size_t vboBytes = 0;
    GLuint white = 0;
    std::unordered_map<uint64_t, SpriteTexture> sprites;
    std::vector<PageTexture> pages;
    // Kept between uploads so that premultiplying a sprite can reuse the memory.
    std::vector<uint8_t> scratch;
    // The first slice laid out ahead by TintUnder, for the Render call that draws it.
    struct Slice {
        int width = 0, height = 0;
        int64_t upTo = 0;
    };
    std::optional<Slice> laidOut;
    // Counts frame starts, not Render calls, so a frame drawn in several slices adds one.
    uint64_t frames = 0;
    int lastVertices = 0;
    int lastDraws = 0;

    bool Prepare();
    VariantProgram* ProgramFor(int variant);
    void Release();
    GLuint SpriteTextureFor(const Sprite& sprite, const std::shared_ptr<const Sprite>& owner);
    const PageTexture* PageAt(int slot) const;
    GLuint PageTextureFor(int slot) const;
    void SyncPages();
    void ForgetDeadSprites();
    void LayOut(World& world, int width, int height, int64_t after, int64_t upTo, bool foldDimmers);
    void Draw(int width, int height);
    bool WarmUp(double budgetMs);
    GLuint WarmTextureOf(WarmTexture kind);
    void ReleaseWarmResources();
};

// Makes the objects that every draw needs, on first use. The buffer comes before the vertex array
// because the array records it.
bool UiRenderer::Impl::Prepare() {
    if (ready) {
        return true;
    }
    glGenBuffers(1, &vbo);
    vao = MakeVertexArray(vbo);
    white = MakeWhiteTexture();
    ready = true;
    return true;
}

VariantProgram* UiRenderer::Impl::ProgramFor(int variant) {
    VariantProgram& p = programs[variant];
    if (p.built) {
        return &p;
    }
    if (!p.failed) {
        BuildVariant(variant, p);
    }
    return p.built ? &p : nullptr;
}

// Makes no GL call if Prepare never ran. The warm-up objects are included because warming may have
// stopped before its last step.
void UiRenderer::Impl::Release() {
    if (!ready) {
        return;
    }
    for (auto& [id, entry] : sprites) {
        glDeleteTextures(1, &entry.texture);
    }
    for (PageTexture& page : pages) {
        if (page.texture) {
            glDeleteTextures(1, &page.texture);
        }
    }
    ReleaseWarmResources();
    glDeleteTextures(1, &white);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    ready = false;
}

// Looks the texture up by sprite id and uploads it on the first request. A hit returns without
// reading the pixels, so the texture stays as first uploaded for as long as the entry lives.
GLuint UiRenderer::Impl::SpriteTextureFor(const Sprite& sprite, const std::shared_ptr<const Sprite>& owner) {
    auto found = sprites.find(sprite.Id());
    if (found != sprites.end()) {
        return found->second.texture;
    }
    // Premultiply once here, so bilinear filtering and mipmaps never mix in
    // the colour of transparent texels.
    const std::vector<uint8_t>& src = sprite.Pixels();
    scratch.resize(src.size());
    for (size_t i = 0; i + 3 < src.size(); i += 4) {
        const unsigned a = src[i + 3];
        // Adding 127 before the division rounds to nearest: colour 200 at alpha 128 is 25727 /
        // 255, stored as 100.
        scratch[i] = static_cast<uint8_t>((src[i] * a + 127) / 255);
        scratch[i + 1] = static_cast<uint8_t>((src[i + 1] * a + 127) / 255);
        scratch[i + 2] = static_cast<uint8_t>((src[i + 2] * a + 127) / 255);
        scratch[i + 3] = static_cast<uint8_t>(a);
    }
    const GLuint texture = UploadMipmapped(scratch, sprite.Width(), sprite.Height());
    sprites.emplace(sprite.Id(), SpriteTexture{texture, owner});
    return texture;
}

// Brings the GL pages in line with the atlas: slots without a page lose their texture, unchanged
// pages are skipped, and the others are uploaded whole. `pages` does not shrink, so the loop also
// reaches slots the atlas no longer has and clears them.
void UiRenderer::Impl::SyncPages() {
    GlyphAtlas& atlas = batcher.Atlas();
    if (pages.size() < static_cast<size_t>(atlas.PageSlots())) {
        pages.resize(atlas.PageSlots());
    }
    for (int slot = 0; slot < static_cast<int>(pages.size()); ++slot) {
        PageTexture& texture = pages[slot];
        const GlyphAtlas::Page* page = slot < atlas.PageSlots() ? atlas.GetPage(slot) : nullptr;
        if (!page) {
            if (texture.texture) {
                glDeleteTextures(1, &texture.texture);
                texture = {};
            }
            continue;
        }
        if (texture.texture && texture.pageId == page->id && texture.version == page->version) {
            continue;
        }
        if (!texture.texture) {
            glGenTextures(1, &texture.texture);
        }
        glBindTexture(GL_TEXTURE_2D, texture.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A new page or a changed size needs new storage; otherwise the pixels are replaced within
        // the existing texture.
        if (texture.pageId != page->id || texture.width != page->width || texture.height != page->height) {
            UploadGlyphPage(page->width, page->height, page->pixels.data());
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page->width, page->height, GL_RED, GL_UNSIGNED_BYTE,
                            page->pixels.data());
        }
        texture.pageId = page->id;
        texture.version = page->version;
        texture.width = page->width;
        texture.height = page->height;
    }
}

// Null for a slot outside the list, such as the default -1 of a run, and for a slot with no
// texture.
const PageTexture* UiRenderer::Impl::PageAt(int slot) const {
    return slot >= 0 && slot < static_cast<int>(pages.size()) && pages[slot].texture ? &pages[slot] : nullptr;
}

GLuint UiRenderer::Impl::PageTextureFor(int slot) const {
    const PageTexture* page = PageAt(slot);
    return page ? page->texture : white;
}

// Deletes the textures of sprites that nobody holds any more. A run in the draw list holds its
// sprite, so Render empties the list before calling this.
void UiRenderer::Impl::ForgetDeadSprites() {
    for (auto it = sprites.begin(); it != sprites.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = sprites.erase(it);
        } else {
            ++it;
        }
    }
}

void UiRenderer::Impl::Draw(int width, int height) {
    const std::vector<UiVertex>& vertices = list.Vertices();
    lastVertices = static_cast<int>(vertices.size());
    lastDraws = 0;
    if (vertices.empty() || width <= 0 || height <= 0) {
        return;
    }
    SyncPages();

    const InterfaceState state;
    glViewport(0, 0, width, height);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const size_t bytes = vertices.size() * sizeof(UiVertex);
    if (bytes > vboBytes) {
        vboBytes = bytes + bytes / 2;
    }
    // Fresh storage each time (orphaning), so the driver need not wait for the previous draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

    const VariantProgram* bound = nullptr;
    for (const UiDrawList::Run& run : list.Runs()) {
        if (run.count == 0) {
            continue;
        }
        VariantProgram* program = ProgramFor(run.variant);
        if (!program) {
            continue;
        }
        if (program != bound) {
            program->program.Use();
            glUniform2f(program->screenUniform, static_cast<float>(width), static_cast<float>(height));
            glUniform1i(program->textureUniform, 0);
            bound = program;
        }
        if (program->tint != run.tint) {
            glUniform4f(program->tintUniform, run.tint.add.r, run.tint.add.g, run.tint.add.b, run.tint.keep);
            program->tint = run.tint;
        }
        GLuint texture = white;
        if (run.texture == UiDrawList::TextureKind::SPRITE && run.sprite) {
            texture = SpriteTextureFor(*run.sprite, run.sprite);
        } else if (run.texture == UiDrawList::TextureKind::GLYPH_PAGE) {
            texture = PageTextureFor(run.page);
            const PageTexture* page = PageAt(run.page);
            glUniform2f(program->texelSizeUniform, page ? 1.0f / static_cast<float>(page->width) : 1.0f,
                        page ? 1.0f / static_cast<float>(page->height) : 1.0f);
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++lastDraws;
    }
}

// Compiles variants by drawing an invisible triangle with each, as far as the budget goes, and
// returns true while steps remain. The warm-up buffer and textures live on between calls and are
// deleted when the last step is done.
bool UiRenderer::Impl::WarmUp(double budgetMs) {
    static const std::vector<WarmStep> STEPS = WarmSteps();
    // No GL work is done when the next step does not fit the budget; the result still tells
    // whether steps are left.
    if (!warmSteps.Fits(budgetMs)) {
        return !warmSteps.Done();
    }
    const auto start = std::chrono::steady_clock::now();
    // Starts rasterising the frame drawn so far, beside the compiles below.
    glFlush();
    if (!warmVao) {
        glGenBuffers(1, &warmVbo);
        warmVao = MakeVertexArray(warmVbo);
        // A triangle with no area, which the rasteriser drops once the program has been compiled for it.
        UiVertex point{};
        point.color = glm::vec4(1.0f);
        point.clip = UiDrawList::NO_CLIP;
        const std::array<UiVertex, 3> triangle{point, point, point};
        glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle.data(), GL_STATIC_DRAW);
    }
    const InterfaceState state;
    glBindVertexArray(warmVao);
    const bool more = warmSteps.Run(start, budgetMs, [&](size_t index) {
        const WarmStep& step = STEPS[index];
        if (const VariantProgram* program = ProgramFor(step.variant)) {
            // The uniforms are not set here; Draw sets them whenever it switches to a program.
            program->program.Use();
            glBindTexture(GL_TEXTURE_2D, WarmTextureOf(step.texture));
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    });
    // Leaves no warm-up program in use for the code that draws next.
    glUseProgram(0);
    if (more) {
        return true;
    }
    ReleaseWarmResources();
    return false;
}

GLuint UiRenderer::Impl::WarmTextureOf(WarmTexture kind) {
    switch (kind) {
    case WarmTexture::WHITE:
        return white;
    case WarmTexture::GLYPH_PAGE:
        if (!warmPage) {
            glGenTextures(1, &warmPage);
            glBindTexture(GL_TEXTURE_2D, warmPage);
            const std::vector<uint8_t> coverage(static_cast<size_t>(GlyphAtlas::PAGE_WIDTH) *
                                                GlyphAtlas::FIRST_PAGE_HEIGHT);
            UploadGlyphPage(GlyphAtlas::PAGE_WIDTH, GlyphAtlas::FIRST_PAGE_HEIGHT, coverage.data());
        }
        return warmPage;
    case WarmTexture::EVEN_SPRITE:
    case WarmTexture::ODD_SPRITE: {
        const bool even = kind == WarmTexture::EVEN_SPRITE;
        GLuint& texture = even ? warmEvenSprite : warmOddSprite;
        if (!texture) {
            // 4 is a power of two and 3 is not, the two kinds of sprite size that compile apart.
            const int side = even ? 4 : 3;
            std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4, 255);
            texture = UploadMipmapped(pixels, side, side);
        }
        return texture;
    }
    }
    return white;
}

// Setting the handles to 0 lets this run twice, at the end of the warm-up and again from Release.
void UiRenderer::Impl::ReleaseWarmResources() {
    const GLuint textures[] = {warmPage, warmEvenSprite, warmOddSprite};
    for (GLuint texture : textures) {
        if (texture) {
            glDeleteTextures(1, &texture);
        }
    }
    if (warmVao) {
        glDeleteVertexArrays(1, &warmVao);
        glDeleteBuffers(1, &warmVbo);
    }
    warmPage = warmEvenSprite = warmOddSprite = warmVao = warmVbo = 0;
}

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {
}

UiRenderer::~UiRenderer() {
    impl_->Release();
}

void UiRenderer::Render(World& world, int widthPx, int heightPx) {
    // The widest range draws everything in one slice, and its lower end also marks the start of a
    // frame.
    Render(world, widthPx, heightPx, INT64_MIN, INT64_MAX);
}

void UiRenderer::Impl::LayOut(World& world, int width, int height, int64_t after, int64_t upTo,
                              bool foldDimmers) {
    if (after == INT64_MIN) {
        // A frame starts here: let the atlas age (and maybe drop) pages
        // before this frame's glyphs are looked up.
        batcher.EndFrame();
    }
    list.Clear();
    list.SetScreen(width, height);
    list.SetFoldsDimmers(foldDimmers);
    batcher.AddWorld(world, width, height, list, after, upTo);
}

ScreenTint UiRenderer::TintUnder(World& world, int widthPx, int heightPx, int64_t upTo) {
    impl_->LayOut(world, widthPx, heightPx, INT64_MIN, upTo, true);
    impl_->laidOut = Impl::Slice{widthPx, heightPx, upTo};
    return impl_->list.UnderTint();
}

void UiRenderer::Render(World& world, int widthPx, int heightPx, int64_t after, int64_t upTo) {
    const std::optional<Impl::Slice> laidOut = std::exchange(impl_->laidOut, std::nullopt);
    if (!impl_->Prepare()) {
        return;
    }
    const bool frameStart = after == INT64_MIN;
    if (!frameStart || !laidOut || laidOut->width != widthPx || laidOut->height != heightPx ||
        laidOut->upTo != upTo) {
        impl_->LayOut(world, widthPx, heightPx, after, upTo, false);
    }
    impl_->Draw(widthPx, heightPx);
    impl_->list.Clear(); // lets go of the sprites this frame kept alive
    if (frameStart && ++impl_->frames % 60 == 0) {
        impl_->ForgetDeadSprites();
    }
}

// Draws a Gui through the same list and buffers as the world. It neither ages the glyph atlas nor
// counts as a frame, so it can be called in addition to Render.
void UiRenderer::RenderGui(const Gui& gui, int widthPx, int heightPx) {
    if (!impl_->Prepare()) {
        return;
    }
    impl_->list.Clear();
    impl_->list.SetScreen(widthPx, heightPx);
    impl_->batcher.AddGui(gui, impl_->list);
    impl_->Draw(widthPx, heightPx);
    impl_->list.Clear();
}

bool UiRenderer::WarmUp(double budgetMs) {
    // Prepare comes first because the solid steps draw with the white texture it makes.
    return impl_->Prepare() && impl_->WarmUp(budgetMs);
}

// Describes the last Draw alone: after a frame drawn in slices, this is the count of the final
// slice, not the sum.
int UiRenderer::LastVertexCount() const {
    return impl_->lastVertices;
}
int UiRenderer::LastDrawCalls() const {
    return impl_->lastDraws;
}
UiBatcher& UiRenderer::Batcher() {
    return impl_->batcher;
}

} // namespace engine
