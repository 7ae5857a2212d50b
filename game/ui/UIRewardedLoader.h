#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

// Sits on the spinner image of a watch-advert button: the image spins and
// shows while no rewarded advert is ready; once one is, the spinner hides
// (its own image and every image drawn as part of it, such as the ring's
// hole) and the button's real content (`watchAdWrapper`) shows instead.
// Asks the ad controller every frame; without one no advert is ever ready.
class UIRewardedLoader : public engine::Component {
public:
    static constexpr float TURN_TIME = 2.0f; // seconds per turn

    // Designer settings.
    engine::Ref<engine::SceneObject> watchAdWrapper;

    engine::Tween rotationTween;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void ShowSpinner(bool show);
};

} // namespace game
