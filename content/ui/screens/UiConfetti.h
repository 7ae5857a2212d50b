#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class SceneObject;
} // namespace engine

namespace content {

// A burst of paper confetti drawn as interface images: each time the
// object is enabled, `pieces` coloured strips shoot out of its centre, spin,
// flutter, fall and fade over about `lifetime` seconds; then the object
// removes itself. Works in canvas units whatever the object's own scale (the
// screens copy it at scale 400 or 700), on scaled time (a paused game
// freezes it) and with the engine's random source.
class UiConfetti : public engine::Component {
public:
    // Designer settings.
    int pieces = 70;
    float lifetime = 1.8f;                  // seconds, each piece 70..100% of it
    glm::vec2 speed{900.0f, 2000.0f};        // canvas units per second, range
    float gravity = 2400.0f;                 // canvas units per second squared, down
    float drag = 1.6f;                       // fraction of the speed lost per second
    glm::vec2 pieceSize{30.0f, 16.0f};       // canvas units
    std::vector<glm::vec4> palette{{1.0f, 0.32f, 0.4f, 1},  {1.0f, 0.82f, 0.2f, 1}, {0.3f, 0.82f, 1.0f, 1},
                                   {0.45f, 0.9f, 0.35f, 1}, {0.8f, 0.45f, 1.0f, 1}, {1.0f, 0.58f, 0.2f, 1}};

    // Pieces still flying.
    int LiveCount() const;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    struct Piece {
        engine::Ref<engine::SceneObject> object;
        glm::vec2 position{0.0f}; // canvas units from the centre
        glm::vec2 velocity{0.0f};
        float spin = 0.0f;        // degrees per second
        float angle = 0.0f;
        float flip = 0.0f;        // flutter phase, radians
        float flipSpeed = 0.0f;
        float age = 0.0f;
        float life = 1.0f;
        glm::vec4 color{1.0f};
    };
    void Place(Piece& piece) const;

    std::vector<Piece> pieces_;
    float unit_ = 1.0f; // canvas units per local unit of this object
};

} // namespace content
