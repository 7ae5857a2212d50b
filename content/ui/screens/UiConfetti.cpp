/*
 * Throws a burst of paper strips and moves them by hand each frame. Enabling the component clears
 * any earlier burst and creates the strips as children; each update ages and moves them, and Place
 * writes the result to the scene objects. Motion is kept in canvas units and converted through
 * unit_ only when written, so unit_ must be set before the first Place. When no strip is left, the
 * component destroys its own object.
 */
#include "content/ui/screens/UiConfetti.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr float PI = 3.14159265358979f;
// A piece living 1.5 seconds stays at full strength for 1.05 and fades over the last 0.45.
constexpr float FADE_PART = 0.3f; // last part of a life spent fading

} // namespace

// Finished pieces stay in the list with an empty reference until the next enable, so the list's
// size would count too many.
int UiConfetti::LiveCount() const {
    return static_cast<int>(std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.object; }));
}

void UiConfetti::OnEnable() {
    for (Piece& piece : pieces_) {
        if (engine::SceneObject* object = piece.object.Get()) {
            GetWorld().Destroy(*object);
        }
    }
    pieces_.clear();
    // At scale 400 unit_ is 0.0025, and a 30 unit strip becomes 0.075 local units, drawn 30 wide
    // again. Only x is read, so the scale should be uniform; a scale near zero falls back to 1 to
    // avoid dividing by it.
    const float scale = GetTransform().GetLocalScale().x;
    unit_ = std::abs(scale) > 1e-6f ? 1.0f / scale : 1.0f;
    engine::Random& random = engine::Engine::Current().random;
    // A negative count would turn into a huge size_t, hence the clamp; the loop then simply makes
    // no pieces.
    pieces_.reserve(static_cast<size_t>(std::max(pieces, 0)));
    for (int i = 0; i < pieces; ++i) {
        Piece piece;
        // Mostly upwards, like a popper: the fall does the rest.
        const float angle = random.Range(0.1f * PI, 0.9f * PI) + (random.Range(0, 4) == 0 ? PI : 0.0f);
        // Three in four angles lie between 18 and 162 degrees, upwards; the rest get half a turn
        // more and shoot downwards. That share, like the palette index below, relies on the
        // integer Range leaving out its upper bound.
        piece.velocity = glm::vec2(std::cos(angle), std::sin(angle)) * random.Range(speed.x, speed.y);
        piece.spin = random.Range(-540.0f, 540.0f);
        piece.angle = random.Range(0.0f, 360.0f);
        piece.flip = random.Range(0.0f, 2.0f * PI);
        piece.flipSpeed = random.Range(6.0f, 14.0f);
        piece.life = lifetime * random.Range(0.7f, 1.0f);
        piece.color = palette.empty() ? glm::vec4(1.0f) : palette[random.Range(0, static_cast<int>(palette.size()))];

        engine::SceneObject& object = GetWorld().Create("Confetti", &GetTransform());
        auto& rect = object.Add<engine::RectTransform>();
        rect.sizeDelta = pieceSize * unit_;
        auto& image = object.Add<engine::Image>();
        image.color = piece.color;
        image.raycastTarget = false;
        piece.object = &object;
        Place(piece);
        pieces_.push_back(piece);
    }
}

void UiConfetti::OnUpdate() {
    const float dt = engine::Engine::Current().time.DeltaTime();
    if (dt <= 0.0f) {
        return;
    }
    bool alive = false;
    // At 60 frames a second this keeps about 0.973 of the speed. Past 0.625 seconds in one frame
    // the factor would turn negative and throw pieces backwards, so it stops at 0.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Piece& piece : pieces_) {
        engine::SceneObject* object = piece.object.Get();
        if (!object) {
            continue;
        }
        piece.age += dt;
        if (piece.age >= piece.life) {
            GetWorld().Destroy(*object);
            // Emptied at once so that LiveCount and later updates skip the piece; erasing it here
            // would disturb the loop.
            piece.object = nullptr;
            continue;
        }
        alive = true;
        piece.velocity *= keep;
        piece.velocity.y -= gravity * dt;
        piece.position += piece.velocity * dt;
        piece.angle += piece.spin * dt;
        piece.flip += piece.flipSpeed * dt;
        Place(piece);
    }
    // Also true on the first running frame when `pieces` is 0, so an empty burst removes itself
    // too.
    if (!alive) {
        GetWorld().Destroy(Object());
    }
}

void UiConfetti::Place(Piece& piece) const {
    engine::SceneObject* object = piece.object.Get();
    if (!object) {
        return;
    }
    if (auto* rect = object->Get<engine::RectTransform>()) {
        rect->anchoredPosition = piece.position * unit_;
    }
    engine::Transform& t = object->GetTransform();
    // The strip turning over in the air: its width swings through zero.
    t.SetLocalScale({std::cos(piece.flip), 1.0f, 1.0f});
    t.SetLocalEulerAngles({0.0f, 0.0f, piece.angle});
    if (auto* image = object->Get<engine::Image>()) {
        const float left = piece.life - piece.age;
        // With a life of 1.5 seconds and 0.225 left, this gives 0.225 / 0.45 = 0.5. Earlier the
        // ratio is above 1 and is clamped to full strength.
        const float fade = std::clamp(left / (piece.life * FADE_PART), 0.0f, 1.0f);
        image->color = {piece.color.r, piece.color.g, piece.color.b, piece.color.a * fade};
    }
}

} // namespace content
