#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/data/Skin.h"

#include <string_view>

namespace engine {
class Animator;
class MeshRenderer;
class Ragdoll;
} // namespace engine

namespace game {

// The body of a fighter, shared by the player and every opponent: the frutty
// in the hand, animation triggers, hit reactions and damage, falling and
// getting up, the ragdoll, skin and hat, and the turn chain that carries a duel
// from one throw to the next. Sits beside exactly one role component (Player
// or Bot), which holds the health; the body tells the two apart by which one
// is present.
class PlayerController : public engine::Component {
public:
    // Damage of a hit with the thrower's strength.
    static int HeadShotDamage(int strength) { return strength + 10; }
    static int BodyHitDamage(int strength) { return strength / 2 + 7; }
    // Render layer of a defeated opponent.
    static constexpr int DEFEATED_LAYER = 11;
    // The knock a defeated quest opponent gets (metres per second).
    static constexpr float KNOCK_BACK_SPEED = 3.0f;
    static constexpr float KNOCK_SIDE_SPEED = 5.0f;
    static constexpr float KNOCK_UP_SPEED = 3.5f;

    // Designer settings.
    engine::Ref<engine::SceneObject> rightHand;
    // On its own object (activating that object wakes the ragdoll); may be
    // empty: such a fighter is knocked over by every hit and falls by shrinking.
    engine::Ref<engine::Ragdoll> ragdoll;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    // Parent of the hat objects, one child per hat skin named after it; may be empty.
    engine::Ref<engine::SceneObject> wearables;
    bool isBoss = false;

    // The held frutty: the template for the 0.4 s after EquipThrowable, then
    // the copy in the hand; cleared by the throw once it has left the hand.
    engine::Ref<engine::SceneObject> throwable;
    engine::Ref<engine::Animator> characterAnimator;
    // False from the moment health reaches 0 until RaiseFromDead.
    bool alive = true;
    // The pending first step of the turn chain; the next NextMove cancels it.
    engine::Tween nextMoveTween;

    // Sets the trigger on the character's animator (unknown names do nothing).
    void PlayAnimation(std::string_view animationTrigger);
    // Draws `selectedThrowable` (a frutty template; null does nothing): the
    // copy shows up in the hand 0.4 s later and grows in.
    void EquipThrowable(engine::SceneObject* selectedThrowable);
    // Destroys the held copy at once and clears `throwable`.
    void UnequipThrowable();
    // Spins the held frutty one to three extra turns over 3 s (the throw).
    void RotateThrowable();

    // Hit reactions to a frutty of the given strength.
    void HeadShot(int strength);
    void BodyHit(int strength);
    // Takes `damage` from the role's health; at 0 the fighter dies and falls.
    void DoDamage(int damage, bool headshot);

    void FallDown();
    // Back onto the pedestal (local position zero), ragdoll alive.
    void GetUp();
    void RaiseFromDead();
    void EnableRagdoll();
    // Deactivates the ragdoll after `delay` seconds (0: at the next tween update).
    void DisableRagdoll(float delay);

    // Schedules this fighter's turn step in `moveDelay` seconds, replacing a
    // step that is still pending. The steps it schedules in turn always run.
    void NextMove(float moveDelay);

    // Body material and hat of a skin.
    void UpdateSkin(Skin::Type type);
    void DisableWearables();
    void UpdateWearables(Skin::Type type);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void TurnStep();
    void BotDrawStep();
    void BotNarrowStep();
    void BotAimsStep();
    void PlayerAimsStep();
    void ShowInHand(engine::SceneObject& templateObject);
    bool QuestLevel() const;
    // A defeated quest opponent flies off the island, away from the runner
    // and to one side, instead of lying in the runner's way.
    void KnockOffRoad(engine::Ragdoll& body);
};

} // namespace game
