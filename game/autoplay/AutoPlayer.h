#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoShopper.h"
#include "game/combat/GameState.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {
class Button;
class SceneObject;
} // namespace engine

namespace game {

// A built-in player for soak runs, demos and checks. It plays through the
// input layer only, as a person would: it looks at whose turn it is and where
// the aim marker swings, and taps the screen; on the screens between levels it
// presses what moves the game on (accept the privacy notice, claim, no thanks,
// and a rewarded advert wherever one is offered, watched to its end, though
// it may turn down the one that continues a lost duel); in the
// main menu it may go shopping first (AutoShopper). Its habits come from its
// own seed, so the game's own random draws stay as they are; so does its
// skill unless one is given.
//
// Skill (0 clumsy .. 1 sharp) is what tells a weak player from a strong one:
// how closely the tap on the aim meter meets the moment the marker crosses
// the middle, how often and how well timed the dodge of an incoming frutty
// is, how quickly screens and buttons are answered, and how often a lost
// duel is given up rather than continued through an advert.
class AutoPlayer : public engine::Component {
public:
    explicit AutoPlayer(uint64_t seed, std::optional<float> skill = std::nullopt);

    float Skill() const { return skill_; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void OnStateEntered(GameState state);
    void Act(GameState state);
    void Tap();
    void TapAt(glm::vec2 point);
    // The button a player would press now to move on, or null.
    engine::Button* ButtonToPress() const;
    // Presses it after a moment's look; true while a button has the player's attention.
    bool HandleButtons();
    // Where the marker is against the middle of the meter: -1 (far left) .. 1 (far right);
    // 2 when no meter is showing.
    float MarkerOffset() const;
    // Plans the tap for when the marker will cross the middle, missed by the player's timing error.
    void Aim();
    // Watches the opponent's frutty come in and taps to step aside just before
    // it lands, unless it is judged to go wide on the side the sidestep takes.
    void Dodge();
    // A human timing error in seconds: spread about 0, wider the clumsier the player.
    float TimingError(float sharpSpread, float clumsySpread);
    // A reaction time drawn from [low, high) seconds, stretched for a clumsy player.
    float Reaction(float low, float high);

    std::optional<float> givenSkill_;

    engine::Random random_;
    AutoShopper shopper_;
    float skill_ = 0.5f; // 0 clumsy .. 1 sharp
    GameState state_ = GameState::WAITING;
    bool seenState_ = false;
    float stateTime_ = 0.0f; // unscaled seconds in the current state
    float reaction_ = 0.0f;  // seconds before acting in the current state
    bool acted_ = false;     // tapped (or chose not to) in this state
    bool willDodge_ = false;
    float tapAt_ = -1.0f;                       // state time of a planned aim or dodge tap; < 0: none yet
    float lastOffset_ = 2.0f;                   // the marker a frame ago (2: not seen)
    glm::vec3 lastPosition_{0.0f};              // the incoming frutty a frame ago
    bool seenFlying_ = false;                   // lastPosition_ holds a point of its flight
    engine::Ref<engine::SceneObject> incoming_; // the opponent's frutty being watched
    bool fingerDown_ = false;                   // the second half of a tap is due
    glm::vec2 tapPoint_{0.0f};
    engine::Ref<engine::Button> button_; // the one being looked at
    float buttonTime_ = 0.0f;
    float buttonReaction_ = 0.0f;
    bool sawDefeat_ = false;        // the defeat screen was showing a frame ago
    bool declinesContinue_ = false; // this defeat is given up, advert or not
};

} // namespace game
