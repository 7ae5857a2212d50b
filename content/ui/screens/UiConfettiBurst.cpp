/*
 * Throws pieces that were placed under the object beforehand. AddPieces creates them hidden;
 * OnStart reads the object's final scale, gives each piece its random motion and shows it;
 * OnUpdate then moves and fades them until the lifetime ends and the whole object is destroyed.
 * Positions are kept in canvas units and converted when written.
 */
#include "content/ui/screens/UiConfettiBurst.h"

#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <random>

namespace content {

namespace {

constexpr glm::vec2 PIECE_SIZE{26.0f, 14.0f}; // canvas units
constexpr float FLUTTER_SWAY = 60.0f;         // canvas units per second sideways
constexpr float FLUTTER_RATE = 7.0f;          // radians per second

// Steps a shared counter, so bursts started one after another get different seeds, in the same
// sequence on each run. Unsigned overflow wraps by definition.
uint32_t NextSeed() {
    static uint32_t counter = 0x9e3779b9u;
    counter = counter * 1664525u + 1013904223u;
    return counter;
}

} // namespace

void UiConfettiBurst::AddPieces(engine::World& world, engine::SceneObject& burst, int count,
                                const std::vector<glm::vec4>& palette) {
    for (int i = 0; i < count; ++i) {
        // Colours go round in order: with six of them, the seventh piece takes the first again. An
        // empty palette gives white and avoids a modulo by zero.
        const glm::vec4 color = palette.empty() ? glm::vec4(1.0f) : palette[i % palette.size()];
        // Hidden until the burst's first frame: a copy is scaled up by its
        // spawner after it is made, and until OnStart has sized the pieces
        // back down they would be drawn that many times too big.
        AddImage(world, burst.GetTransform(), "Piece", {.size = PIECE_SIZE}, {.color = color})
            .Object()
            .SetActive(false);
    }
}

void UiConfettiBurst::OnStart() {
    const float scale = GetTransform().GetLocalScale().x;
    // At scale 400 this is 0.0025, which cancels the scale for both piece size and travel. Only x
    // is read, so a uniform scale is assumed.
    unitsPerCanvasUnit_ = std::abs(scale) > 1e-6f ? 1.0f / scale : 1.0f;
    seed_ = NextSeed();
    std::minstd_rand random(seed_);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (engine::Transform* child : GetTransform().Children()) {
        engine::SceneObject& piece = child->Object();
        Piece p{.rect = piece.Get<engine::RectTransform>(), .image = piece.Get<engine::Image>()};
        if (!p.rect) {
            continue;
        }
        // Measured from straight up, which is why sine gives x and cosine y. At the full 80
        // degrees a piece still rises with about 0.17 of its speed.
        const float angle = glm::radians((unit(random) * 2.0f - 1.0f) * spread);
        const float speed = minSpeed + (maxSpeed - minSpeed) * unit(random);
        p.velocity = glm::vec2(std::sin(angle), std::cos(angle)) * speed;
        p.spin = (unit(random) * 2.0f - 1.0f) * 720.0f;
        p.flutterPhase = unit(random) * 6.283f;
        // Pieces differ a little in size, like cut paper.
        piece.GetTransform().SetLocalScale(glm::vec3((0.7f + 0.6f * unit(random)) * unitsPerCanvasUnit_));
        // Shown only after its scale is set, or it could appear at the wrong size.
        piece.SetActive(true);
        pieces_.push_back(p);
    }
}

void UiConfettiBurst::OnUpdate() {
    const float dt = engine::Engine::Current().time.DeltaTime();
    age_ += dt;
    if (age_ >= lifetime) {
        GetWorld().Destroy(Object());
        return;
    }
    const float fadeFrom = lifetime * (2.0f / 3.0f);
    // With a lifetime of 1.3 the fade starts at 0.867 seconds; at 1.083 alpha is 0.5.
    const float alpha = age_ < fadeFrom ? 1.0f : 1.0f - (age_ - fadeFrom) / (lifetime - fadeFrom);
    // The exponential makes the loss independent of frame rate and never negative: over a full
    // second about 0.2 of the speed remains, in however many steps.
    const float keep = std::exp(-drag * dt);
    for (Piece& p : pieces_) {
        engine::RectTransform* rect = p.rect.Get();
        if (!rect) {
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        // Added to the movement but not to the velocity, so drag and gravity leave it alone and it
        // swings about the path without building up.
        const float sway = std::sin(age_ * FLUTTER_RATE + p.flutterPhase) * FLUTTER_SWAY;
        p.position += (p.velocity + glm::vec2(sway, 0.0f)) * dt;
        rect->anchoredPosition = p.position * unitsPerCanvasUnit_;
        engine::Transform& t = rect->GetTransform();
        glm::vec3 euler = t.GetLocalEulerAngles();
        euler.z += p.spin * dt;
        t.SetLocalEulerAngles(euler);
        if (engine::Image* image = p.image.Get()) {
            // Replaces the alpha the palette colour came with; the pieces all share one fade.
            image->color.a = alpha;
        }
    }
}

} // namespace content
