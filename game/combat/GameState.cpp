/*
 * Gives match states their text names and reports changes of the traced state field as "state"
 * trace events.
 */
#include "game/combat/GameState.h"

#include "engine/core/Engine.h"

namespace game {

std::string_view GameStateName(GameState state) {
    switch (state) {
    case GameState::MAIN_MENU:
        return "MAIN_MENU";
    case GameState::CUSTOMIZE_MENU:
        return "CUSTOMIZE_MENU";
    case GameState::TUTORIAL:
        return "TUTORIAL";
    case GameState::SKINS_MENU:
        return "SKINS_MENU";
    case GameState::AIMING:
        return "AIMING";
    case GameState::DODGING:
        return "DODGING";
    case GameState::WAITING:
        return "WAITING";
    case GameState::RUNNING:
        return "RUNNING";
    case GameState::JUMPING:
        return "JUMPING";
    case GameState::PAUSED:
        return "PAUSED";
    }
    // Reached only by a value outside the enumeration.
    return "UNKNOWN";
}

TracedGameState& TracedGameState::operator=(GameState state) {
    // Assigning the held value again emits nothing, except the first time: MAIN_MENU given to a
    // fresh field equals its default and is still reported.
    if (state != value_ || !announced_) {
        value_ = state;
        announced_ = true;
        engine::Engine::Current().trace.Emit("state", {{"state", std::string(GameStateName(state))}});
    }
    return *this;
}

} // namespace game
