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
// once its countdown has run out, a rewarded advert's at any time. Closing a
// rewarded advert early forfeits the reward, so it asks first, its
// countdown held: "Close the video? You will lose your reward." with RESUME
// and CLOSE. The back key presses close when the close button could, and
// RESUME while the question is up. Runs on real time, since the game is
// paused under it. One per program run, kept across scene loads.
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
    engine::Ref<engine::SceneObject> closeQuestion;       // over the card, with RESUME and CLOSE

    // The close button: ends the advert when it may be closed, or first asks
    // whether to give up the reward.
    void OnCloseClicked();
    // The question's buttons: back to the advert, or close it without the reward.
    void OnResumeClicked();
    void OnConfirmCloseClicked();
    bool Asking() const { return asking_; }
    // Real seconds the current advert has been drawn; negative while none shows.
    float ShownFor() const { return shownFor_; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnAfterUpdate() override;

private:
    void Animate();
    bool IsLive() const { return instance.Get() == this; }
    void Ask(bool asking);

    float shownFor_ = -1.0f;
    bool asking_ = false;
    struct Rest {
        glm::vec3 position;
        glm::vec3 degrees;
    };
    std::vector<Rest> rests_; // the models' local placements at rest
};

} // namespace game
