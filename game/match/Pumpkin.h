#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

// A pumpkin beside a quest road: shows one of its looks, chosen at random,
// and breathes slowly.
class Pumpkin : public engine::Component {
public:
    // Alternative looks, all inactive in the template.
    std::vector<engine::Ref<engine::SceneObject>> availableBodies;

protected:
    void OnStart() override;
};

} // namespace game
