#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace game {

// Interface effects: swarms of small images (coins) flying along curved
// paths, and the floating-dialog helpers.
//
// Positions are world positions. A widget (an object with a RectTransform)
// has no place in the 3D world, so its world position is its pivot in canvas
// space measured in interface world units of WORLD_UNIT canvas units (origin
// at the canvas's bottom left, y up), with its local z as z. Use
// GetWorldPosition/SetWorldPosition to read and place anything these effects
// fly to or from: they work the same for widgets and for 3D objects.
class UIEffects {
public:
    UIEffects() = delete;

    // Canvas units per interface world unit: the 1080 x 1920 canvas is 10.8 x 19.2 units.
    static constexpr float WORLD_UNIT = 100.0f;
    // Items one flight may create.
    static constexpr int MAX_FLYING = 150;

    struct EffectParams {
        glm::vec3 startPos{0.0f};                        // world start position
        glm::vec3 finishPos{0.0f};                       // world end position
        engine::Ref<engine::SceneObject> objectTemplate; // copied for each item
        engine::Transform* parent = nullptr;             // the copies' parent; read during the call only
        int count = 0;
        float xOffset = 0.0f;     // horizontal shift of the path's middle point (world units)
        glm::vec2 rotation{0.0f}; // spin range in degrees, lower to upper; (0, 0): no spin
        float size = 1.0f;        // uniform scale each item grows to
    };

    // Flies `count` copies (1..MAX_FLYING) from the start to the finish
    // position: each starts within the first 0.5 s, grows, travels 0.8..1.2 s
    // along a Catmull-Rom curve through a random middle point, shrinks away
    // on arrival and is destroyed 0.1 s later. Draws from the engine's random
    // source. The copies are flown by one CoinFlight on the tween facility's
    // clock (paused and killed with the tweens); `parent` must hold still
    // until they have landed.
    static void flyToObject(EffectParams param);

    // Places `obj` at `pos`, scales it to `scale` over 0.5 s and bobs it 0.2
    // world units up and down (0.7 s each way) until killed; returns the bobbing tween.
    static engine::Tween AnimateDialog(engine::SceneObject& obj, const glm::vec3& pos,
                                       const glm::vec3& scale);
    // A copy of "Prefabs/MinerDialog" under the object tagged "WorldCanvas"
    // (a root when there is none), at `position`, local scale 0.0125; null
    // when the template is not there.
    static engine::SceneObject* CreateMineDialog(const glm::vec3& position);

    static glm::vec3 GetWorldPosition(const engine::Transform& transform);
    static void SetWorldPosition(engine::Transform& transform, const glm::vec3& position);

private:
    // The floating dialog's template, loaded on first use.
    static engine::Ref<engine::SceneObject> _mineDialog;
};

} // namespace game
