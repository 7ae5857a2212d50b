#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Gui.h"

namespace game {

// The progress the store could not read at start and found later (another
// program held it past the wait): rather than drop either, the player is
// shown both and taps the one to keep. Keeping the saved one reloads what
// the catalogue owns and returns to the main menu, so the game goes on from
// it; keeping this run's saves it over the file. Until then nothing is saved.
class ProgressChoice : public engine::Component {
public:
    static constexpr const char* TITLE = "Saved progress was found";

    bool Showing() const;
    // The two buttons on a screen of this size: 0 keeps the saved progress, 1 this run's.
    static engine::ScreenRect Button(int index, float width, float height);

protected:
    void OnUpdate() override;
    void OnDisable() override;
    void OnGui(engine::Gui& gui) override;
};

} // namespace game
