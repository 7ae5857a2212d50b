#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace game {

// The full-screen house advert: whenever the ad network has an advert on
// screen this draws it (a bright card for the game's own frutties and hats),
// counts its seconds down and offers the close button: an interstitial's
// once its countdown has run out, a rewarded advert's at any time (closing
// early forfeits the reward, and the bar says so). The back key closes it
// when the close button could. Runs on real time, since the game is paused
// under it. One per program run, kept across scene loads.
class UIHouseAdvert : public engine::Component {
public:
    static engine::Ref<UIHouseAdvert> instance;

    static constexpr float POP_TIME = 0.3f;    // real seconds of the card's pop-in
    static constexpr float SPIN_SPEED = 45.0f; // degrees per real second of the shown models
    static constexpr float BOB_HEIGHT = 18.0f; // canvas units the models bob up and down
    static constexpr float BOB_SPEED = 2.4f;   // radians per real second

    // Designer settings.
    engine::Ref<engine::SceneObject> screen; // all of it; inactive while no advert shows
    engine::Ref<engine::RectTransform> card; // pops in when an advert starts
    engine::Ref<engine::Text> badgeText;     // "AD", or "TEST AD" on a test device
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::SceneObject> closeMark; // the cross, while the advert may be closed
    engine::Ref<engine::Text> countdownText;    // the seconds until it may be
    engine::Ref<engine::SceneObject> rewardBar; // rewarded adverts only
    engine::Ref<engine::Image> rewardFill;      // how much of the countdown has run
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> footerText;                 // interstitials only
    std::vector<engine::Ref<engine::SceneObject>> models; // turn and bob while shown

    // The close button: ends the advert when it may be closed.
    void OnCloseClicked();
    // Real seconds the current advert has been drawn; negative while none shows.
    float ShownFor() const { return shownFor_; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnAfterUpdate() override;

private:
    void Animate();
    bool IsLive() const { return instance.Get() == this; }

    float shownFor_ = -1.0f;
    struct Rest {
        glm::vec3 position;
        glm::vec3 degrees;
    };
    std::vector<Rest> rests_; // the models' local placements at rest
};

} // namespace game
