#include "game/ui/SaveNotice.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <string>

namespace game {

void SaveNotice::OnUpdate() {
    engine::Engine& eng = engine::Engine::Current();
    const bool blocked = eng.store && eng.store->SavingBlocked();
    const int outages = eng.store ? eng.store->Outages() : 0;
    if (outages != outages_ && !blocked && !blocked_) {
        // An outage the store got over within the frame (its folder was
        // removed and made again): told all the same, as it stopped and resumed.
        eng.trace.Emit("save_notice", {{"saving", false}});
        eng.trace.Emit("save_notice", {{"saving", true}});
        remaining_ = SHOW_SECONDS;
    } else if (blocked != blocked_) {
        blocked_ = blocked;
        eng.trace.Emit("save_notice", {{"saving", !blocked}});
        remaining_ = blocked ? SHOW_SECONDS : 0.0f;
    } else if (remaining_ > 0.0f) {
        remaining_ -= eng.time.UnscaledDeltaTime();
    }
    outages_ = outages;
}

void SaveNotice::OnGui(engine::Gui& gui) {
    if (!Showing()) {
        return;
    }
    const float width = static_cast<float>(gui.ScreenWidth());
    const float height = static_cast<float>(gui.ScreenHeight());
    const int fontSize = static_cast<int>(height * 0.022f);
    // Below the top row of buttons, so that pause, settings and coins stay visible.
    const engine::ScreenRect band{0.0f, height * 0.115f, width, fontSize * 2.2f};
    gui.DrawRect(band, {0.1f, 0.1f, 0.18f, 0.8f});
    // The label draws from its top left; a rough centring by the average
    // glyph width, with room to spare so that the line never wraps.
    const float textWidth = fontSize * 0.6f * static_cast<float>(std::char_traits<char>::length(TEXT));
    gui.Label({std::max(0.0f, (width - textWidth) * 0.5f), band.y + fontSize * 0.55f, width,
               static_cast<float>(fontSize)},
              TEXT, fontSize, {1.0f, 0.85f, 0.3f, 1.0f});
}

} // namespace game
