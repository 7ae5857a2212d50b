#pragma once

#include "engine/core/Component.h"

namespace game {

// A short notice at the top of the screen each time progress stops reaching
// the disk (a read-only save folder, a full disk, a store another program
// holds, the save folder removed under it), so the player knows before quitting. Shown for SHOW_SECONDS of
// real time, once per outage; the store keeps retrying on its own.
class SaveNotice : public engine::Component {
public:
    static constexpr float SHOW_SECONDS = 4.0f;
    static constexpr const char* TEXT = "Progress can't be saved right now";

    bool Showing() const { return remaining_ > 0.0f; }

protected:
    void OnUpdate() override;
    void OnGui(engine::Gui& gui) override;

private:
    bool blocked_ = false;
    int outages_ = 0;
    float remaining_ = 0.0f; // unscaled seconds
};

} // namespace game
