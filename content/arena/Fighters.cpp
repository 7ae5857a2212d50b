/*
 * Turns a character rig into a fighter in layers. BuildCharacter comes first because the later
 * components point at parts of its rig; then AddBody puts the shared PlayerController on the root,
 * and a Player or Bot role joins it there. The player also gets running physics and a camera
 * target, which BuildBot leaves out.
 */
#include "content/arena/Fighters.h"

#include "content/characters/CharacterBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Bot.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"

namespace content {

namespace {

// The vertical easing of a duel throw: a little against the way to the
// target first, so throws aimed low go up in a lob before they drop.
engine::Curve ThrowArc() {
    // Values are fractions of the way to the target, and the dip below zero makes the lob: for a
    // target 2 m lower, time 0.4 gives -0.32 * -2, or 0.64 m above the start. For a higher target
    // the same dip goes downwards first.
    return engine::Curve{{.time = 0.0f, .value = 0.0f, .inTangent = 0.0f, .outTangent = -1.6f},
                         {.time = 0.4f, .value = -0.32f},
                         {.time = 1.0f, .value = 1.0f, .inTangent = 3.2f, .outTangent = 0.0f}};
}

game::PlayerController& AddBody(engine::SceneObject& root, const CharacterRig& rig, bool isBoss) {
    auto& body = root.Add<game::PlayerController>();
    // The rig must have a right hand and wearables, since both are dereferenced here; the ragdoll
    // pointer is handed on as it is, even when null.
    body.rightHand = &rig.rightHand->Object();
    body.ragdoll = rig.ragdoll;
    body.meshRenderer = rig.bodyRenderer;
    body.wearables = &rig.wearables->Object();
    body.isBoss = isBoss;
    return body;
}

} // namespace

PlayerFighter BuildPlayer(engine::World& world, engine::Transform* parent, const PlayerSetup& setup) {
    PlayerFighter fighter{.rig = BuildCharacter(world, parent, setup.look)};
    engine::SceneObject& root = *fighter.rig.root;
    root.SetLayer(PLAYER_BODY_LAYER);

    // Roles.
    fighter.body = &AddBody(root, fighter.rig, false);
    auto& player = root.Add<game::Player>();
    player.throwPoint = &fighter.rig.throwPoint->Object();
    player.throwableEase = ThrowArc();
    player.cylinder = setup.cylinder;
    player.moveSpeed = setup.moveSpeed;
    player.maxSpeed = setup.maxSpeed;
    fighter.player = &player;

    // Running: off until a quest starts (gravity and capsule switch on then).
    auto& body = root.Add<engine::Rigidbody>();
    body.mass = 1.0f;
    body.useGravity = false;
    body.freezeRotation = true;
    // With the default setup, 28 N on 1 kg against a drag of 4 levels off near 7 m/s, above
    // maxSpeed's 5.5. A drag over about 5.1 would keep the runner from reaching maxSpeed.
    body.drag = setup.runDrag;
    auto& capsule = root.Add<engine::CapsuleCollider>(0.3f, 1.8f);
    // Half the 1.8 height, so the capsule's lower end meets the root's origin at the feet.
    capsule.center = {0, 0.9f, 0};
    capsule.SetEnabled(false);

    // A child of the root, so it moves and turns with the runner.
    engine::SceneObject& follow = world.Create("FollowTarget", &root.GetTransform());
    follow.GetTransform().SetLocalPosition(setup.followTargetPosition);
    follow.GetTransform().SetLocalEulerAngles(setup.followTargetRotation);
    player.followTarget = &follow;
    return fighter;
}

BotFighter BuildBot(engine::World& world, engine::Transform* parent, const BotSetup& setup) {
    BotFighter fighter{.rig = BuildCharacter(world, parent, setup.look)};
    engine::SceneObject& root = *fighter.rig.root;
    fighter.body = &AddBody(root, fighter.rig, setup.isBoss);
    auto& bot = root.Add<game::Bot>();
    bot.throwPoint = &fighter.rig.throwPoint->Object();
    // Handed on unchecked, so it stays null for an opponent without a pedestal.
    bot.cylinder = setup.cylinder;
    bot.specialName = setup.specialName;
    bot.throwableEase = ThrowArc();
    fighter.bot = &bot;
    return fighter;
}

} // namespace content
