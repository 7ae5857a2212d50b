/*
 * Exports the clips of two resource folders as mono WAV files, stopping at the first that cannot
 * be written; files written before it stay.
 */
#include "app/SoundDump.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"
#include "engine/resources/Resources.h"
#include "game/services/SoundSingleton.h"

#include <cstdio>
#include <filesystem>

int DumpSounds(engine::Resources& resources, const std::string& directory) {
    std::error_code error;
    // The error code overload does not throw; a directory that could not be made shows up below as
    // a failed write.
    std::filesystem::create_directories(directory, error);
    for (const char* folder : {game::SoundSingleton::SOUNDS_FOLDER, game::SoundSingleton::MUSIC_FOLDER}) {
        for (const auto& clip : resources.LoadAll<engine::AudioClip>(folder)) {
            const std::string path = (std::filesystem::path(directory) / (clip->Name() + ".wav")).string();
            if (!engine::WavWriter::WriteMono(path, clip->Samples(), clip->SampleRate())) {
                std::fprintf(stderr, "frutty-duel: cannot write %s\n", path.c_str());
                return 1;
            }
            std::printf("%s\n", path.c_str());
        }
    }
    return 0;
}
