#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

// Sits on the spinner image of a watch-advert button: the image spins and
// shows while no rewarded advert is ready; once one is, the image hides and
// the button's real content (`watchAdWrapper`) shows instead. Checked every frame.
class UIRewardedLoader : public engine::Component {
public:
    static constexpr float TURN_TIME = 2.0f; // seconds per turn

    // Designer settings.
    engine::Ref<engine::SceneObject> watchAdWrapper;

    engine::Tween rotationTween;

    // Whether a rewarded advert can be shown now. No advert service runs in
    // this build yet, so none is ever ready.
    static bool RewardedAvailable();

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
};

} // namespace game
