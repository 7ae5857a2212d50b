#pragma once

#include <string_view>

namespace game {

// The match state: decides what a tap does.
enum class GameState {
    MAIN_MENU = 0,
    CUSTOMIZE_MENU = 1,
    TUTORIAL = 2,
    SKINS_MENU = 3,
    AIMING = 4,
    DODGING = 5,
    WAITING = 6,
    RUNNING = 7,
    JUMPING = 8,
    PAUSED = 9,
};

std::string_view GameStateName(GameState state);

// The match state field: reads and assigns like the enumeration, and writes a
// trace event on every change so runs can be checked from outside.
class TracedGameState {
public:
    TracedGameState& operator=(GameState state);
    operator GameState() const { return value_; }
    GameState Get() const { return value_; }

private:
    GameState value_ = GameState::MAIN_MENU;
    bool announced_ = false; // the first assignment is a change even if it equals the default
};

} // namespace game
