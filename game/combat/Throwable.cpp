/*
 * Carries a frutty from the hand to its removal. While `hand` is set it follows that object; after
 * release, trigger contacts drive it. Crossing a trigger point readies the target and schedules
 * Die, and touching a fighter passes the hit to PlayerController and makes the frutty inactive.
 */
#include "game/combat/Throwable.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/BodySphere.h"
#include "game/combat/Bot.h"
#include "game/combat/FightScreens.h"
#include "game/combat/HeadSphere.h"
#include "game/combat/LevelState.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"
#include "game/combat/TriggerPoint.h"
#include "game/data/Eng.h"

namespace game {

namespace {

constexpr float SHRINK_TIME = 0.2f; // seconds after a fighter contact
const glm::vec3 BOUNCE{0.0f, 5.0f, 0.0f};

// The fighter body behind a role component, or null.
template <class Role> PlayerController* BodyOf(const engine::Ref<Role>& role) {
    return role ? role->playerController.Get() : nullptr;
}

} // namespace

void Throwable::OnUpdate() {
    if (engine::SceneObject* held = hand.Get()) {
        // Scale is left alone, so the grow-in tween started by ShowInHand can run while the frutty
        // is held.
        GetTransform().SetPosition(held->GetTransform().GetPosition());
        GetTransform().SetRotation(held->GetTransform().GetRotation());
    }
}

void Throwable::OnTriggerEntered(engine::Collider& other) {
    if (!active) {
        return;
    }
    engine::SceneObject& touched = other.Object();
    if (touched.Get<TriggerPoint>()) {
        CrossTriggerPoint(touched);
    }
    if (touched.GetInParent<PlayerController>()) {
        TouchFighter(touched);
    }
}

void Throwable::CrossTriggerPoint(engine::SceneObject& point) {
    const TriggerPoint::Type type = point.Get<TriggerPoint>()->type;
    if (LevelState* match = LevelState::current.Get()) {
        PlayerController* target = nullptr;
        // The owner check keeps a frutty from waking its own thrower when it crosses the point on
        // that side; the removal below is scheduled either way.
        if (type == TriggerPoint::Type::BEFORE_BOT && ownedByPlayer) {
            target = BodyOf(match->bot);
        } else if (type == TriggerPoint::Type::BEFORE_PLAYER && !ownedByPlayer) {
            target = BodyOf(match->player);
        }
        if (target) {
            // A quest has no turns: a turn step here would start the opponent's
            // chain in the middle of the run.
            if (!match->questLevel) {
                // This is the turn after a miss. A head or body hit calls NextMove again and
                // replaces it, for example with 0.5 s after a head shot that knocks nobody over.
                target->NextMove(2.0f);
            }
            target->EnableRagdoll();
        }
    }
    // Not cancelling an earlier removal is harmless: the first one to run destroys the frutty.
    dieTween = After(DIE_DELAY, [this] { Die(); });
}

// The caller has already found a PlayerController above `touched`, so `fighter` is not null.
// Contact with a part that is neither head nor body sphere deals no damage but still spends the
// frutty. It shrinks to nothing in 0.2 s, while the object itself lives on until Die.
void Throwable::TouchFighter(engine::SceneObject& touched) {
    PlayerController* fighter = touched.GetInParent<PlayerController>();
    Eng().tweens.Scale(GetTransform(), 0.0f, SHRINK_TIME);
    if (auto* body = Get<engine::Rigidbody>()) {
        body->SetVelocity(body->Velocity() + BOUNCE);
    }
    if (engine::SceneObject* effect = hitEffect.Get()) {
        GetWorld().Spawn(*effect, nullptr, GetTransform().GetPosition(), glm::quat(1, 0, 0, 0));
    }
    if (touched.GetInParent<Player>()) {
        if (LevelState* match = LevelState::current.Get()) {
            match->gameState = GameState::WAITING;
        }
    }
    if (touched.Get<HeadSphere>()) {
        fighter->HeadShot(strength);
    } else if (touched.Get<BodySphere>()) {
        fighter->BodyHit(strength);
    }
    active = false;
}

void Throwable::Die() {
    if (FightScreens* screens = FightScreens::current.Get()) {
        screens->ShowBotHealth(false);
        screens->ShowPlayerHealth(false);
    }
    GetWorld().Destroy(Object());
}

void Throwable::OnDestroy() {
    // Keeps the stored removal from calling Die on a frutty that was destroyed some other way.
    dieTween.Kill();
}

} // namespace game
