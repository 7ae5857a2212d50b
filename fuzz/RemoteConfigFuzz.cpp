// remote_config.json as anyone may write it: the analytics client reads it at
// start and must end with a usable configuration, never a crash.
#include "engine/analytics/AnalyticsClient.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/ScratchFolder.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        engine::Log::SetQuiet(true);
        // Removed with what other killed runs left by the next run.
        return engine::ScratchFolder::Make("frutty-fuzz");
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = Folder();
    {
        std::ofstream file(folder + "/remote_config.json", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Trace trace;
    engine::AnalyticsClient client(trace);
    client.SetDataDirectory(folder);
    client.Initialize();
    // A key holds something else than its default only when the file is a
    // JSON object that names it (the fuzzer learns to write any key).
    constexpr const char* KEY = "fuzz-key";
    if (client.GetRemoteValue(KEY, "default") != "default") {
        const nlohmann::json config = nlohmann::json::parse(
            reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size, nullptr, false);
        if (!config.is_object() || !config.contains(KEY)) {
            std::abort();
        }
    }
    return 0;
}
