#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Synthesised clips kept on disk between runs of one build, so that a run
// does not make every sound again: one file per clip in a folder, holding the
// samples, the key they were made under (this build and the clip's recipe)
// and a checksum. A file that is missing, damaged, or of another build or
// recipe is made again and written anew. Several threads may use one cache
// for different clips at once.
class ClipCache {
public:
    // An empty folder keeps nothing: every clip is made.
    ClipCache(std::string folder, uint64_t buildKey);

    // The samples kept for `name` under `recipeKey`, else `make()`'s, then kept.
    std::vector<float> Get(const std::string& name, uint64_t recipeKey,
                           const std::function<std::vector<float>()>& make) const;

    // Tells one build of the running program from another: its size and
    // modification time, which every relink changes.
    static uint64_t ThisBuild();
    // A 64-bit FNV-1a hash of `bytes`, going on from `hash`.
    static uint64_t Hash(const void* bytes, size_t size, uint64_t hash = 14695981039346656037ull);

private:
    std::string PathOf(const std::string& name) const;
    bool Read(const std::string& path, uint64_t key, std::vector<float>& samples) const;
    void Write(const std::string& path, uint64_t key, const std::vector<float>& samples) const;

    std::string folder_;
    uint64_t buildKey_;
    mutable std::atomic<bool> warned_{false}; // the log says once that clips cannot be kept
};

} // namespace engine
