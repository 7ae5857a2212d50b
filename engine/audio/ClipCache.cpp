#include "engine/audio/ClipCache.h"

#include "engine/core/Log.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace engine {

namespace {

constexpr std::array<char, 8> MAGIC{'F', 'D', 'C', 'L', 'I', 'P', '0', '1'};

struct Header {
    std::array<char, 8> magic = MAGIC;
    uint64_t key = 0;
    uint64_t count = 0;    // samples
    uint64_t checksum = 0; // of the samples' bytes
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

} // namespace

ClipCache::ClipCache(std::string folder, uint64_t buildKey)
    : folder_(std::move(folder)), buildKey_(buildKey) {
}

uint64_t ClipCache::Hash(const void* bytes, size_t size, uint64_t hash) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ p[i]) * 1099511628211ull;
    }
    return hash;
}

uint64_t ClipCache::ThisBuild() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return 0;
    }
    const uint64_t size = std::filesystem::file_size(self, error);
    const auto stamp = std::filesystem::last_write_time(self, error).time_since_epoch().count();
    if (error) {
        return 0;
    }
    return Hash(&stamp, sizeof stamp, Hash(&size, sizeof size));
}

std::string ClipCache::PathOf(const std::string& name) const {
    return (std::filesystem::path(folder_) / (name + ".clip")).string();
}

bool ClipCache::Read(const std::string& path, uint64_t key, std::vector<float>& samples) const {
    const File file(std::fopen(path.c_str(), "rb"), std::fclose);
    Header header;
    if (!file || std::fread(&header, sizeof header, 1, file.get()) != 1 || header.magic != MAGIC ||
        header.key != key || header.count > (uint64_t{1} << 28)) {
        return false;
    }
    samples.resize(header.count);
    const size_t bytes = samples.size() * sizeof(float);
    return std::fread(samples.data(), 1, bytes, file.get()) == bytes && std::fgetc(file.get()) == EOF &&
           Hash(samples.data(), bytes) == header.checksum;
}

void ClipCache::Write(const std::string& path, uint64_t key, const std::vector<float>& samples) const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Written aside and renamed over, so a reader never sees half a file.
    const std::string partial = path + "." + std::to_string(getpid()) + ".part";
    const size_t bytes = samples.size() * sizeof(float);
    const Header header{.key = key, .count = samples.size(), .checksum = Hash(samples.data(), bytes)};
    bool written = false;
    if (File file(std::fopen(partial.c_str(), "wb"), std::fclose); file) {
        written = std::fwrite(&header, sizeof header, 1, file.get()) == 1 &&
                  std::fwrite(samples.data(), 1, bytes, file.get()) == bytes;
        written = std::fclose(file.release()) == 0 && written;
    }
    if (!written || (std::filesystem::rename(partial, path, error), error)) {
        std::filesystem::remove(partial, error);
        if (!warned_.exchange(true)) {
            Log::Write("audio: cannot keep synthesised sounds in " + folder_ +
                       "; they are made again next run");
        }
    }
}

std::vector<float> ClipCache::Get(const std::string& name, uint64_t recipeKey,
                                  const std::function<std::vector<float>()>& make) const {
    if (folder_.empty()) {
        return make();
    }
    const uint64_t key = Hash(&recipeKey, sizeof recipeKey, Hash(&buildKey_, sizeof buildKey_));
    const std::string path = PathOf(name);
    std::vector<float> samples;
    if (Read(path, key, samples)) {
        return samples;
    }
    samples = make();
    Write(path, key, samples);
    return samples;
}

} // namespace engine
