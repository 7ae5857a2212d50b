#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoShopper.h"
#include "game/combat/GameState.h"

#include <glm/glm.hpp>

namespace engine {
class Button;
}

namespace game {

// A built-in player for soak runs, demos and checks. It plays through the
// input layer only, as a person would: it looks at whose turn it is and where
// the aim marker swings, and taps the screen; on the screens between levels it
// presses what moves the game on (accept the privacy notice, claim, no thanks,
// and a rewarded advert wherever one is offered, watched to its end); in the
// main menu it may go shopping first (AutoShopper). Its skill and its habits
// come from its own seed, so the game's own random draws stay as they are.
class AutoPlayer : public engine::Component {
public:
    explicit AutoPlayer(uint64_t seed);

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

    engine::Random random_;
    AutoShopper shopper_;
    float skill_ = 0.5f; // 0 clumsy .. 1 sharp
    float dodgeChance_ = 0.5f;
    GameState state_ = GameState::WAITING;
    bool seenState_ = false;
    float stateTime_ = 0.0f; // unscaled seconds in the current state
    float reaction_ = 0.0f;  // seconds before acting in the current state
    bool acted_ = false;     // tapped (or chose not to) in this state
    bool willDodge_ = false;
    bool fingerDown_ = false; // the second half of a tap is due
    glm::vec2 tapPoint_{0.0f};
    engine::Ref<engine::Button> button_; // the one being looked at
    float buttonTime_ = 0.0f;
    float buttonReaction_ = 0.0f;
};

} // namespace game
