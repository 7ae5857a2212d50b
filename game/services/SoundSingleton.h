#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace game {

// Plays every sound of the game by clip name on three outputs: one-shot
// effects, the one looping sound, and effects at a chosen pitch. Keeps the
// player's sound and music switches in the store. One per program run: the
// first copy survives scene loads, later copies destroy their own object.
//
// Callers reach it through `instance` and do nothing when it is absent
// (scenes built without a sound player, such as unit-test fixtures).
class SoundSingleton : public engine::Component {
public:
    static engine::Ref<SoundSingleton> instance;

    // The switches; an absent key reads as on, anything but 1 as off.
    bool SoundEnabled() const;
    bool MusicEnabled() const;
    void SetSoundEnabled(bool state);
    void SetMusicEnabled(bool state);

    // Once on the one-shot output, overlapping what it plays.
    void PlaySound(const std::string& filename);
    // On the pitch output; a new start cuts the previous pitched sound.
    void PlayWithPitch(const std::string& filename, float pitch);
    // The one looping sound (the running steps).
    void PlayLoop(const std::string& filename);
    void StopLooping();
    // true pauses the looping output, false plays it on.
    void Pause(bool pause);
};

} // namespace game
