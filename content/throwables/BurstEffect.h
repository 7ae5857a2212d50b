#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace content {

// A burst of pieces (juice drops, smoke puffs, sparks): each time the object
// is enabled, its direct children pop in at the centre, fly out to `spread`
// times their rest offset (and `fall` units down) and shrink away over
// `duration` seconds. Disabling puts them back at rest.
class BurstEffect : public engine::Component {
public:
    float duration = 0.6f; // seconds
    float spread = 1.0f;
    float fall = 0.0f;
    bool destroyWhenDone = true; // one-shot effects remove their object at the end

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Piece {
        engine::Ref<engine::SceneObject> object;
        glm::vec3 position;
        glm::vec3 scale;
    };
    void RecordRest();

    std::vector<Piece> rest_;
};

} // namespace content
