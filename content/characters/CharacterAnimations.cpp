/*
 * Turns a table of clips and fade times into the one animator controller that all characters
 * share. Each row becomes a state, a transition fired by the trigger of the same name and, for
 * one-shots, an exit back to IDLE. The names have to match TRIGGERS in the header, and a new move
 * needs an entry in both.
 */
#include "content/characters/CharacterAnimations.h"

#include "content/characters/CharacterClips.h"

#include <string>

namespace content {

namespace {

struct StateDef {
    const char* name;
    std::shared_ptr<engine::AnimationClip> clip;
    float fadeIn = 0.15f;    // seconds of cross-fade when its trigger fires
    bool backToIdle = false; // one-shot that returns to IDLE at its end
    float fadeOut = 0.25f;
};

std::shared_ptr<const engine::AnimatorController> Build() {
    // Rows that leave out fadeOut, such as THROWING, use the default of 0.25 s.
    std::vector<StateDef> states{
        {.name = "IDLE", .clip = CharacterClips::Idle(), .fadeIn = 0.25f},
        {.name = "DRAW", .clip = CharacterClips::Draw(), .backToIdle = true, .fadeOut = 0.3f},
        {.name = "AIMING", .clip = CharacterClips::Aiming(), .fadeIn = 0.3f},
        {.name = "THROWING", .clip = CharacterClips::Throwing(), .fadeIn = 0.08f, .backToIdle = true},
        {.name = "DODGE",
         .clip = CharacterClips::Dodge(),
         .fadeIn = 0.08f,
         .backToIdle = true,
         .fadeOut = 0.2f},
        {.name = "RUN", .clip = CharacterClips::Run(), .fadeIn = 0.2f},
        {.name = "JUMP", .clip = CharacterClips::Jump(), .fadeIn = 0.08f},
        {.name = "QUEST_WIN", .clip = CharacterClips::QuestWin(), .fadeIn = 0.25f},
        {.name = "FALL_BACKWARDS",
         .clip = CharacterClips::FallBackwards(),
         .fadeIn = 0.08f,
         .backToIdle = true,
         .fadeOut = 0.3f},
        {.name = "FALL_FORWARD",
         .clip = CharacterClips::FallForward(),
         .fadeIn = 0.08f,
         .backToIdle = true,
         .fadeOut = 0.3f},
    };
    // Sized by DANCE_COUNT: a smaller count would not compile, a larger one would leave null names
    // at the end.
    static const char* const DANCES[CharacterClips::DANCE_COUNT] = {
        "DANCE1", "DANCE2", "DANCE3", "DANCE4", "DANCE5", "DANCE6", "DANCE7", "DANCE8", "DANCE9"};
    for (int i = 0; i < CharacterClips::DANCE_COUNT; ++i) {
        states.push_back({.name = DANCES[i], .clip = CharacterClips::Dance(i), .fadeIn = 0.3f});
    }

    auto controller = std::make_shared<engine::AnimatorController>();
    // All states go in before any transition, so every name a transition refers to already exists.
    for (const StateDef& s : states) {
        controller->AddState({.name = s.name, .clip = s.clip});
    }
    controller->SetDefaultState("IDLE");
    for (const StateDef& s : states) {
        // No source state is given, so the trigger works from wherever the character is.
        controller->AddTransition({.trigger = s.name, .to = s.name, .fade = s.fadeIn});
        if (s.backToIdle) {
            controller->AddExitTransition({.from = s.name, .to = "IDLE", .fade = s.fadeOut});
        }
    }
    return controller;
}

} // namespace

std::shared_ptr<const engine::AnimatorController> CharacterAnimations::Controller() {
    // A function-local static is built once, on the first call, even if several threads ask
    // together.
    static const std::shared_ptr<const engine::AnimatorController> controller = Build();
    return controller;
}

} // namespace content
