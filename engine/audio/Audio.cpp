#include "engine/audio/Audio.h"

#include "engine/audio/AlMixer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"

#include <array>
#include <cmath>

namespace engine {

Audio::Audio() = default;

Audio::~Audio() {
    Close();
}

// The recording ends while its mixer still exists, and recorder_ is cleared because it points into
// mixers_. The slots go too, since their source ids mean nothing to another mixer.
void Audio::Close() {
    StopRecording();
    recorder_ = nullptr;
    slots_.clear();
    mixers_.clear();
    mixing_ = false;
    allPaused_ = false;
}

bool Audio::Open(Output output) {
    Close();
    mixedFrames_ = renderedFrames_;
    if (output == Output::NONE) {
        return true;
    }
    std::string error;
    auto mixer =
        AlMixer::Open(output == Output::SPEAKERS ? AlMixer::Kind::DEVICE : AlMixer::Kind::LOOPBACK, &error);
    if (!mixer) {
        Log::Write("audio: " + error + "; the game plays on without sound");
        return false;
    }
    mixer->SetMasterGain(masterVolume_);
    mixers_.push_back(std::move(mixer));
    mixing_ = true;
    return true;
}

bool Audio::Record(const std::string& path) {
    CatchUp();
    StopRecording();
    if (!recorder_) {
        for (const auto& mixer : mixers_) {
            if (mixer->GetKind() == AlMixer::Kind::LOOPBACK) {
                recorder_ = mixer.get();
            }
        }
    }
    if (!recorder_) {
        std::string error;
        auto mixer = AlMixer::Open(AlMixer::Kind::LOOPBACK, &error);
        if (!mixer) {
            Log::Write("audio: cannot record: " + error);
            return false;
        }
        mixer->SetMasterGain(masterVolume_);
        recorder_ = mixer.get();
        mixers_.push_back(std::move(mixer));
    }
    auto file = std::make_unique<WavWriter>();
    if (!file->Open(path, AlMixer::CHANNELS, AlMixer::SAMPLE_RATE)) {
        Log::Write("audio: cannot write " + path);
        return false;
    }
    // The file starts at game time 0, whenever recording began.
    file->WriteSilence(renderedFrames_);
    recording_ = std::move(file);
    return true;
}

bool Audio::StopRecording() {
    const bool written = !recording_ || recording_->Close();
    recording_.reset();
    return written;
}

void Audio::RenderUntil(double seconds) {
    renderedFrames_ = std::max(renderedFrames_, std::lround(seconds * AlMixer::SAMPLE_RATE));
    if (recording_) {
        CatchUp();
    }
}

bool Audio::EndingVoicePlays() const {
    for (const Slot& slot : slots_) {
        if (!slot.used || slot.loop) {
            continue;
        }
        for (size_t m = 0; m < slot.sources.size(); ++m) {
            if (mixers_[m]->GetKind() == AlMixer::Kind::LOOPBACK && mixers_[m]->IsPlaying(slot.sources[m])) {
                return true;
            }
        }
    }
    return false;
}

void Audio::CatchUp() const {
    constexpr int CHUNK = 1024;
    std::array<int16_t, CHUNK * AlMixer::CHANNELS> block;
    for (long left = renderedFrames_ - mixedFrames_; left > 0;) {
        // Unrecorded, the mix only matters for the voices that end in it: a
        // loop plays on, mixed or not, and silence changes nothing.
        if (!recording_ && (allPaused_ || !EndingVoicePlays())) {
            break;
        }
        const int frames = static_cast<int>(std::min<long>(left, CHUNK));
        const std::span<const int16_t> mixed(block.data(), static_cast<size_t>(frames * AlMixer::CHANNELS));
        for (const auto& mixer : mixers_) {
            if (mixer->GetKind() != AlMixer::Kind::LOOPBACK || allPaused_) {
                continue;
            }
            const bool recorded = recording_ && mixer.get() == recorder_;
            mixer->Render(recorded ? block.data() : nullptr, frames);
            if (recorded) {
                recording_->Write(mixed);
            }
        }
        if (recording_ && allPaused_) {
            recording_->WriteSilence(frames);
        }
        left -= frames;
    }
    mixedFrames_ = renderedFrames_;
}

void Audio::PauseAll() {
    if (allPaused_) {
        return;
    }
    CatchUp();
    allPaused_ = true;
    if (!suspended_) {
        for (const auto& mixer : mixers_) {
            mixer->PauseDevice();
        }
    }
}

void Audio::ResumeAll() {
    if (!allPaused_) {
        return;
    }
    CatchUp();
    allPaused_ = false;
    if (!suspended_) {
        for (const auto& mixer : mixers_) {
            mixer->ResumeDevice();
        }
    }
}

void Audio::SetSuspended(bool suspended) {
    if (suspended == suspended_) {
        return;
    }
    suspended_ = suspended;
    if (allPaused_) {
        return;
    }
    for (const auto& mixer : mixers_) {
        if (suspended) {
            mixer->PauseDevice();
        } else {
            mixer->ResumeDevice();
        }
    }
}

void Audio::SetMasterVolume(float volume) {
    CatchUp();
    masterVolume_ = volume;
    for (const auto& mixer : mixers_) {
        mixer->SetMasterGain(volume);
    }
}

// Paused counts as busy, or a waiting voice would lose its slot. One busy mixer is enough, as
// speakers and loopback can finish a clip at different moments.
bool Audio::SlotBusy(const Slot& slot) const {
    for (size_t m = 0; m < slot.sources.size(); ++m) {
        if (mixers_[m]->IsPlaying(slot.sources[m]) || mixers_[m]->IsPaused(slot.sources[m])) {
            return true;
        }
    }
    return false;
}

// Reuses the first idle slot, with the sources it already has, before adding one. Returns -1 when
// MAX_VOICES slots are all busy.
int Audio::FreeSlot() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].used || !SlotBusy(slots_[i])) {
            return static_cast<int>(i);
        }
    }
    if (slots_.size() < MAX_VOICES) {
        slots_.emplace_back();
        return static_cast<int>(slots_.size() - 1);
    }
    return -1;
}

// One flag covers both of Start's messages, so only the first is logged.
void Audio::Warn(const std::string& line) {
    if (!warnedFull_) {
        warnedFull_ = true;
        Log::Write(line);
    }
}

Audio::Voice Audio::Start(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop) {
    if (mixers_.empty() || !clip) {
        return {};
    }
    CatchUp();
    const int index = FreeSlot();
    if (index < 0) {
        Warn("audio: all " + std::to_string(MAX_VOICES) + " voices are busy; a clip was dropped");
        return {};
    }
    Slot& slot = slots_[static_cast<size_t>(index)];
    while (slot.sources.size() < mixers_.size()) {
        const unsigned source = mixers_[slot.sources.size()]->NewSource();
        if (source == 0) {
            Warn("audio: the device has no more sources; a clip was dropped");
            return {};
        }
        slot.sources.push_back(source);
    }
    for (size_t m = 0; m < mixers_.size(); ++m) {
        mixers_[m]->Play(slot.sources[m], clip, gain, pitch, loop);
    }
    slot.used = true;
    slot.loop = loop;
    slot.generation = ++lastGeneration_;
    return {index, slot.generation};
}

const Audio::Slot* Audio::Find(Voice voice) const {
    if (voice.index < 0 || voice.index >= static_cast<int>(slots_.size())) {
        return nullptr;
    }
    // Every call on a voice starts from its state at the present sample.
    CatchUp();
    const Slot& slot = slots_[static_cast<size_t>(voice.index)];
    return slot.used && slot.generation == voice.generation ? &slot : nullptr;
}

void Audio::Pause(Voice voice) {
    if (const Slot* slot = Find(voice)) {
        // Bounded by the slot's own sources, which may be fewer than the mixers.
        for (size_t m = 0; m < slot->sources.size(); ++m) {
            mixers_[m]->Pause(slot->sources[m]);
        }
    }
}

void Audio::Resume(Voice voice) {
    if (const Slot* slot = Find(voice)) {
        for (size_t m = 0; m < slot->sources.size(); ++m) {
            mixers_[m]->Resume(slot->sources[m]);
        }
    }
}

// The slot stays marked as used; FreeSlot can take it again because its sources are no longer
// busy.
void Audio::Stop(Voice voice) {
    if (const Slot* slot = Find(voice)) {
        for (size_t m = 0; m < slot->sources.size(); ++m) {
            mixers_[m]->Stop(slot->sources[m]);
        }
    }
}

void Audio::SetGain(Voice voice, float gain) {
    if (const Slot* slot = Find(voice)) {
        for (size_t m = 0; m < slot->sources.size(); ++m) {
            mixers_[m]->SetGain(slot->sources[m], gain);
        }
    }
}

Audio::VoiceState Audio::State(Voice voice) const {
    const Slot* slot = Find(voice);
    if (!slot || slot->sources.empty()) {
        return VoiceState::STOPPED;
    }
    // The first mixer decides, so with speakers open the answer follows what is heard, not the
    // recording.
    if (mixers_.front()->IsPaused(slot->sources.front())) {
        return VoiceState::PAUSED;
    }
    return mixers_.front()->IsPlaying(slot->sources.front()) ? VoiceState::PLAYING : VoiceState::STOPPED;
}

int Audio::ActiveVoices() const {
    CatchUp();
    int count = 0;
    for (const Slot& slot : slots_) {
        count += slot.used && SlotBusy(slot) ? 1 : 0;
    }
    return count;
}

} // namespace engine
