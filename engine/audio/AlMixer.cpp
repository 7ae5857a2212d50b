#include "engine/audio/AlMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Pcm16.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// The OpenAL Soft extensions the mixer uses, reached through the library's
// own lookup: the browser's OpenAL has neither header nor loopback device, and
// reports the extension missing instead.
constexpr ALCenum ALC_FORMAT_CHANNELS = 0x1990;
constexpr ALCenum ALC_FORMAT_TYPE = 0x1991;
constexpr ALCenum ALC_STEREO = 0x1501;
constexpr ALCenum ALC_FLOAT = 0x1406;
using LoopbackOpen = ALCdevice* (*)(const ALCchar*);
using RenderFormatSupported = ALCboolean (*)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
using RenderSamples = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
using DeviceCall = void (*)(ALCdevice*);

template <typename Function> Function Extension(ALCdevice* device, const char* name) {
    return reinterpret_cast<Function>(alcGetProcAddress(device, name));
}

} // namespace

struct AlMixer::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    DeviceCall pauseDevice = nullptr;
    DeviceCall resumeDevice = nullptr;
    RenderSamples renderSamples = nullptr;
};

namespace {

// Which context AL calls go to; switched only when another mixer speaks.
const ALCcontext* currentContext = nullptr;

// Closes the device when one is given, so a failed Open leaves none behind, and returns null for
// the caller to pass on. A null error pointer just drops the reason.
std::unique_ptr<AlMixer> Fail(std::string* error, const std::string& reason, ALCdevice* device) {
    if (device) {
        alcCloseDevice(device);
    }
    if (error) {
        *error = reason;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<AlMixer> AlMixer::Open(Kind kind, std::string* error) {
    // OpenAL Soft reports a missing device on stderr itself; our own one log
    // line says it better. A level the player set is left alone.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    auto handles = std::make_unique<Handles>();
    if (kind == Kind::DEVICE) {
        handles->device = alcOpenDevice(nullptr);
        if (!handles->device) {
            return Fail(error, "no sound device could be opened", nullptr);
        }
        const ALCint attributes[] = {ALC_FREQUENCY, SAMPLE_RATE, 0};
        handles->context = alcCreateContext(handles->device, attributes);
    } else {
        const auto open = Extension<LoopbackOpen>(nullptr, "alcLoopbackOpenDeviceSOFT");
        const auto supported = Extension<RenderFormatSupported>(nullptr, "alcIsRenderFormatSupportedSOFT");
        handles->renderSamples = Extension<RenderSamples>(nullptr, "alcRenderSamplesSOFT");
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !open || !supported ||
            !handles->renderSamples) {
            return Fail(error, "the loopback device is not available", nullptr);
        }
        handles->device = open(nullptr);
        if (!handles->device) {
            return Fail(error, "the loopback device could not be opened", nullptr);
        }
        if (!supported(handles->device, SAMPLE_RATE, ALC_STEREO, ALC_FLOAT)) {
            return Fail(error, "the loopback device cannot render stereo", handles->device);
        }
        const ALCint attributes[] = {
            ALC_FORMAT_CHANNELS, ALC_STEREO, ALC_FORMAT_TYPE, ALC_FLOAT, ALC_FREQUENCY, SAMPLE_RATE, 0};
        handles->context = alcCreateContext(handles->device, attributes);
    }
    if (!handles->context) {
        return Fail(error, "the sound device refused a context", handles->device);
    }
    if (alcIsExtensionPresent(handles->device, "ALC_SOFT_pause_device")) {
        handles->pauseDevice = Extension<DeviceCall>(handles->device, "alcDevicePauseSOFT");
        handles->resumeDevice = Extension<DeviceCall>(handles->device, "alcDeviceResumeSOFT");
    }
    std::unique_ptr<AlMixer> mixer(new AlMixer(kind, std::move(handles)));
    mixer->MakeCurrent();
    // Every output is a flat stereo mix: no positions, no distance fall-off.
    alDistanceModel(AL_NONE);
    return mixer;
}

AlMixer::AlMixer(Kind kind, std::unique_ptr<Handles> handles) : kind_(kind), handles_(std::move(handles)) {
}

AlMixer::~AlMixer() {
    MakeCurrent();
    // Sources first: a buffer still attached to one cannot be deleted.
    for (unsigned source : sources_) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    if (!sources_.empty()) {
        alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    }
    for (auto& [clip, buffer] : buffers_) {
        alDeleteBuffers(1, &buffer.id);
    }
    // A context must not be current when it is destroyed. Clearing the record as well keeps a
    // later context allocated at the same address from passing for the current one; any other
    // mixer switches back to its own on its next call.
    alcMakeContextCurrent(nullptr);
    currentContext = nullptr;
    alcDestroyContext(handles_->context);
    alcCloseDevice(handles_->device);
}

void AlMixer::MakeCurrent() const {
    if (currentContext != handles_->context) {
        alcMakeContextCurrent(handles_->context);
        currentContext = handles_->context;
    }
}

unsigned AlMixer::NewSource() {
    MakeCurrent();
    // Clears any older error, so that the check below sees only the result of alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
        return 0;
    }
    // The position stays at the origin relative to the listener, which keeps the sound centred.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    sources_.push_back(source);
    return source;
}

unsigned AlMixer::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) {
        return it->second.id;
    }
    const std::vector<float>& samples = clip->Samples();
    std::vector<ALshort> pcm(samples.size());
    ToPcm16(samples, pcm.data());
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                 clip->SampleRate());
    buffers_.emplace(clip.get(), Buffer{clip, id});
    return id;
}

void AlMixer::Play(unsigned source, const std::shared_ptr<const AudioClip>& clip, float gain, float pitch,
                   bool loop) {
    MakeCurrent();
    const ALuint buffer = BufferOf(clip);
    // The buffer of a playing or paused source cannot be replaced, so the source is stopped before
    // the new one is attached.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::max(gain, 0.0f));
    // OpenAL rejects a pitch of 0 or less; a stopped pitch plays as the slowest it allows.
    alSourcef(source, AL_PITCH, std::max(pitch, 0.01f));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

void AlMixer::Pause(unsigned source) {
    MakeCurrent();
    if (State(source) == AL_PLAYING) {
        alSourcePause(source);
    }
}

void AlMixer::Resume(unsigned source) {
    MakeCurrent();
    // alSourcePlay continues a paused source but starts any other from the beginning, so without
    // this check resuming a playing clip would rewind it and a finished one would sound again.
    if (State(source) == AL_PAUSED) {
        alSourcePlay(source);
    }
}

void AlMixer::Stop(unsigned source) {
    MakeCurrent();
    alSourceStop(source);
    // With no buffer attached, the source no longer holds on to the clip's data.
    alSourcei(source, AL_BUFFER, 0);
}

void AlMixer::SetGain(unsigned source, float gain) {
    MakeCurrent();
    alSourcef(source, AL_GAIN, std::max(gain, 0.0f));
}

int AlMixer::State(unsigned source) const {
    MakeCurrent();
    // Stays as the answer if the query fails, so an invalid source reads as stopped.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

bool AlMixer::IsPlaying(unsigned source) const {
    return State(source) == AL_PLAYING;
}

bool AlMixer::IsPaused(unsigned source) const {
    return State(source) == AL_PAUSED;
}

void AlMixer::SetMasterGain(float gain) {
    MakeCurrent();
    alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

void AlMixer::PauseDevice() {
    if (kind_ == Kind::DEVICE && handles_->pauseDevice) {
        handles_->pauseDevice(handles_->device);
    }
}

void AlMixer::ResumeDevice() {
    if (kind_ == Kind::DEVICE && handles_->resumeDevice) {
        handles_->resumeDevice(handles_->device);
    }
}

void AlMixer::Render(int16_t* out, int frames) {
    if (kind_ == Kind::LOOPBACK && frames > 0) {
        // Mixed as floats, which needs neither the limiter nor the dither
        // that OpenAL Soft puts on integer output, at a fraction of the cost.
        mixBuffer_.resize(static_cast<size_t>(frames) * CHANNELS);
        handles_->renderSamples(handles_->device, mixBuffer_.data(), frames);
        if (out) {
            ToPcm16(mixBuffer_, out);
        }
    }
}

} // namespace engine
