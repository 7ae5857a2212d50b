/*
 * Sounds are found by clip name in a table filled at start, then played on an audio source and
 * traced. The play calls test the stored switch, the output and the clip, and play nothing when
 * one fails, so callers need no checks of their own. Running steps and looped music share the
 * looping source, and effects share the default source with music played once, so starting or
 * stopping one can silence the other.
 */
#include "game/services/SoundSingleton.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/RunSingleton.h"
#include "engine/core/SceneObject.h"
#include "game/data/Eng.h"
#include "game/data/Var.h"

#include <cmath>

namespace game {

engine::Ref<SoundSingleton> SoundSingleton::instance;

namespace {

bool SwitchOn(const char* key) {
    // With no store at all the switch counts as on; a stored 2 counts as off.
    const engine::SettingsStore* store = Eng().store.get();
    return !store || store->GetInt(key, 1) == 1;
}

void StoreSwitch(const char* key, bool state) {
    // Without a store the change is dropped, and SwitchOn goes on answering true.
    if (engine::SettingsStore* store = Eng().store.get()) {
        store->SetInt(key, state ? 1 : 0);
    }
}

} // namespace

void SoundSingleton::OnCreate() {
    if (!engine::RegisterRunSingleton(*this, instance)) {
        return;
    }
}

void SoundSingleton::OnStart() {
    if (!IsLive()) {
        return; // a later scene's copy, on its way out
    }
    // Writing back what was read leaves an explicit value in the store: an absent key becomes 1, a
    // stored 5 becomes 0.
    SetSoundEnabled(SoundEnabled());
    UpdateSounds();
}

bool SoundSingleton::SoundEnabled() const {
    return SwitchOn(Var::SOUND_ENABLED_KEY);
}

bool SoundSingleton::MusicEnabled() const {
    return SwitchOn(Var::MUSIC_ENABLED_KEY);
}

void SoundSingleton::SetSoundEnabled(bool state) {
    StoreSwitch(Var::SOUND_ENABLED_KEY, state);
}

void SoundSingleton::SetMusicEnabled(bool state) {
    StoreSwitch(Var::MUSIC_ENABLED_KEY, state);
}

void SoundSingleton::UpdateSounds() {
    if (!audioSources.empty()) {
        return;
    }
    engine::Resources& resources = Eng().resources;
    sounds.clear();
    // GetAudioClipByName takes the first match, so a name present in both folders resolves to the
    // clip from "Sounds".
    for (const char* folder : {SOUNDS_FOLDER, MUSIC_FOLDER}) {
        for (auto& clip : resources.LoadAll<engine::AudioClip>(folder)) {
            sounds.push_back(std::move(clip));
        }
    }
    // Synthesised clips are made on first use: make them now, while the
    // level starts, rather than in the frame that first plays one.
    for (const auto& clip : sounds) {
        clip->Samples();
    }
    // Both lists share the same clips. If the folders gave nothing the table stays empty, and the
    // next call loads again.
    audioSources = sounds;
}

std::shared_ptr<const engine::AudioClip>
SoundSingleton::GetAudioClipByName(const std::string& filename) const {
    for (const auto& clip : audioSources) {
        if (clip && clip->Name() == filename) {
            return clip;
        }
    }
    return nullptr;
}

void SoundSingleton::PlaySound(const std::string& filename) {
    PlaySound(filename, nullptr, nullptr);
}

void SoundSingleton::PlaySound(const std::string& filename, engine::AudioSource* source,
                               const std::shared_ptr<const engine::AudioClip>& audioClip) {
    if (!SoundEnabled()) {
        return;
    }
    engine::AudioSource* output = source ? source : defaultAudio.Get();
    // A given clip serves only for its name: what plays is the table's clip of that name, and a
    // name the table lacks stays silent.
    const auto clip = GetAudioClipByName(audioClip ? audioClip->Name() : filename);
    if (!output || !clip) {
        return;
    }
    output->PlayOneShot(clip);
    TraceStart(*clip, *output);
}

void SoundSingleton::PlayWithPitch(const std::string& filename, float pitch) {
    engine::AudioSource* output = pitchAudio.Get();
    const auto clip = GetAudioClipByName(filename);
    if (!SoundEnabled() || !output || !clip) {
        return;
    }
    output->clip = clip;
    // The pitch stays on the source after the sound, so each start sets it anew.
    output->pitch = pitch;
    output->Stop();
    output->Play();
    TraceStart(*clip, *output);
}

void SoundSingleton::PlayLoop(const std::string& filename) {
    engine::AudioSource* output = loopingAudio.Get();
    const auto clip = GetAudioClipByName(filename);
    if (!SoundEnabled() || !output || !clip) {
        return;
    }
    output->clip = clip;
    output->Stop();
    output->Play();
    // Looped music uses this same source, so the loop started here has taken its place.
    musicPlaying = false;
    TraceStart(*clip, *output);
}

// The sound switch is not asked, so a loop started earlier can still be stopped after sound was
// turned off.
void SoundSingleton::StopLooping() {
    engine::AudioSource* output = loopingAudio.Get();
    if (!output) {
        return;
    }
    musicPlaying = false;
    output->Stop();
    output->clip = nullptr;
    TraceStop(*output);
}

void SoundSingleton::PlayMusic(const std::string& filename, bool loop) {
    const auto clip = GetAudioClipByName(filename);
    if (!MusicEnabled() || !clip) {
        return;
    }
    // Looped music takes the looping source over from the running steps. Music played once
    // overlaps the effects on the default source, and StopMusic ends them together.
    if (loop) {
        if (engine::AudioSource* output = loopingAudio.Get()) {
            output->clip = clip;
            output->Stop();
            output->Play();
            TraceStart(*clip, *output);
        }
    } else if (engine::AudioSource* output = defaultAudio.Get()) {
        output->PlayOneShot(clip);
        TraceStart(*clip, *output);
    }
    musicPlaying = true;
}

void SoundSingleton::StopMusic() {
    if (engine::AudioSource* output = defaultAudio.Get()) {
        output->Stop();
        TraceStop(*output);
    }
}

// Neither direction is traced, and musicPlaying keeps its value through a pause.
void SoundSingleton::Pause(bool pause) {
    if (engine::AudioSource* output = loopingAudio.Get()) {
        if (pause) {
            output->Pause();
        } else {
            output->Play();
        }
    }
}

// A source handed in by a caller of PlaySound reads as "default" unless it is the looping or the
// pitch output.
const char* SoundSingleton::OutputName(const engine::AudioSource& source) const {
    if (&source == loopingAudio.Get()) {
        return "loop";
    }
    return &source == pitchAudio.Get() ? "pitch" : "default";
}

// A float 1.1 widens to about 1.10000002 as a double; times 1e4 and rounded it is 11000, which
// divides back to 1.1.
void SoundSingleton::TraceStart(const engine::AudioClip& clip, const engine::AudioSource& source) const {
    // Four decimals say all a pitch draw means and keep the trace readable.
    const double pitch = std::round(static_cast<double>(source.pitch) * 1e4) / 1e4;
    Eng().trace.Emit("sound", {{"clip", clip.Name()}, {"output", OutputName(source)}, {"pitch", pitch}});
}

void SoundSingleton::TraceStop(const engine::AudioSource& source) const {
    Eng().trace.Emit("sound_stop", {{"output", OutputName(source)}});
}

} // namespace game
