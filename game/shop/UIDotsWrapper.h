#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class Dot;

// The row of page dots under the scroll menu; its width follows the number
// of dots so that a centred row stays centred.
class UIDotsWrapper : public engine::Component {
public:
    // Designer setting: canvas units one dot takes, gap included.
    float additionalWidth = 60.0f;
    std::vector<engine::Ref<Dot>> dotList;

    // Width = additionalWidth x the number of dots; height unchanged.
    void UpdateWidth();
    // Dot `currentPage` active, every other inactive.
    void UpdateDots(int currentPage);
};

} // namespace game
