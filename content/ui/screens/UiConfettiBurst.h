#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class World;
} // namespace engine

namespace content {

// Paper confetti for the interface: on its first frame the widget's child
// pieces shoot out of its pivot, then fall, flutter, spin and fade; once
// they are gone the object destroys itself. Speeds and lengths are canvas
// units whatever the object's own scale, so a copy scaled up by its parent
// still throws its pieces the designed distance. Runs on scaled time; the
// pieces' randomness is its own, so the game's random draws stay as they are.
class UiConfettiBurst : public engine::Component {
public:
    // Designer settings.
    float minSpeed = 700.0f; // canvas units per second
    float maxSpeed = 1500.0f;
    float gravity = 1900.0f; // canvas units per second squared, downwards
    float drag = 1.6f;       // share of the speed lost per second (roughly)
    float lifetime = 1.3f;   // seconds; the last third fades
    float spread = 80.0f;    // degrees either side of straight up

    // Adds `count` coloured pieces under `burst` for it to throw.
    static void AddPieces(engine::World& world, engine::SceneObject& burst, int count,
                          const std::vector<glm::vec4>& palette);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    struct Piece {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> image;
        glm::vec2 position{0.0f}; // canvas units from the pivot
        glm::vec2 velocity{0.0f};
        float spin = 0.0f; // degrees per second
        float flutterPhase = 0.0f;
    };
    std::vector<Piece> pieces_;
    float age_ = 0.0f;
    float unitsPerCanvasUnit_ = 1.0f;
    uint32_t seed_ = 0;
};

} // namespace content
