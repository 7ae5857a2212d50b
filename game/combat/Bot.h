#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "game/data/DanceType.h"
#include "game/data/Frutty.h"
#include "game/data/Skin.h"

#include <string>

namespace game {

class PlayerController;

// A computer opponent's fighter role, beside its PlayerController: derives its
// level, strength, health, rewards, frutty, skin and dance from the player's
// progress before its first frame, greets the player with a dance when a duel
// starts, sometimes dodges, and throws back with a random aim.
class Bot : public engine::Component {
public:
    // Designer settings.
    engine::Ref<engine::SceneObject> throwPoint; // where the player's frutties are aimed
    engine::Ref<engine::SceneObject> cylinder;   // may be empty
    std::string specialName;                     // a fixed display name for the health bar
    engine::Curve throwableEase;                 // vertical easing of duel throws; empty: linear

    int health = 10;
    int startingHealth = 10;
    int level = 1;
    int strength = 0;
    int coins = 0; // paid for beating it
    int exp = 0;   // experience paid for beating it
    engine::Ref<PlayerController> playerController;
    DanceType selectedDance = DanceType::DANCE1;
    Frutty::Type selectedThrowable = Frutty::Type::TOMATO;
    // A dodge is scheduled or running.
    bool dodging = false;
    bool lastDodged = false;

    // The configuration draws, each from the engine's random source. Level
    // and skin depend on the match controller's level kind; the others on `level`.
    int GetBotLevel();
    int GetBotHealth();
    int GetCoins();
    int GetExp();
    DanceType GetBotSelectedDance();
    // Drawn anew on every call.
    Frutty::Type GetSelectedThrowable();
    Frutty::Type GetBotThrowableType(Frutty::Category category);
    Skin::Type GetBotSkinType();

    void HandleStartedAimingEvent();
    // Called when the player throws in a duel: may schedule a dodge.
    void MaybeDodge();
    void ThrowThrowable();
    // Dances after `dancingDelay` seconds if still alive (the player lost).
    void StartDancing(float dancingDelay);

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    void Greet();
    void GreetingDance();
    void Release();
    bool Alive() const;
};

} // namespace game
