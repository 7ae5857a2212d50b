#include "engine/analytics/AnalyticsClient.h"

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Trace.h"
#include "engine/core/UtcTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

namespace engine {

namespace {

const char* StatusName(AnalyticsClient::ProgressionStatus status) {
    switch (status) {
    case AnalyticsClient::ProgressionStatus::START:
        return "Start";
    case AnalyticsClient::ProgressionStatus::COMPLETE:
        return "Complete";
    case AnalyticsClient::ProgressionStatus::FAIL:
        return "Fail";
    }
    return "Start";
}

// A new identifier per run: sessions of the same seed are still different sessions.
std::string NewSession() {
    std::random_device device;
    // Two device values and the clock are mixed into the seed, so two runs differ even if one of
    // these sources repeats.
    std::mt19937_64 source(
        (static_cast<uint64_t>(device()) << 32) ^ device() ^
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // Sixteen hex digits, zero-padded by the format, plus the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(source()));
    return text;
}

} // namespace

void AnalyticsClient::Initialize() {
    if (initialized_) {
        return;
    }
    // Set before the file is opened, so a failed Open is not tried again by a second call; events
    // then reach the trace alone.
    initialized_ = true;
    session_ = NewSession();
    if (!dataDirectory_.empty()) {
        log_.Open((std::filesystem::path(dataDirectory_) / settings.eventFile).string());
    }
    ReadRemoteConfig();
    // The delay is copied here, so changing the setting afterwards does not move the countdown.
    remoteDue_ = settings.remoteConfigDelay;
}

void AnalyticsClient::ReadRemoteConfig() {
    remote_.clear();
    if (dataDirectory_.empty()) {
        Log::Info("analytics: no data folder; remote configuration uses the defaults");
        return;
    }
    const std::filesystem::path path = std::filesystem::path(dataDirectory_) / settings.remoteConfigFile;
    std::error_code missing;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, missing))) {
        Log::Info("analytics: no remote configuration at " + path.string() + "; using the defaults");
        return;
    }
    std::string error;
    const std::optional<std::string> text = SafeFile::Read(path.string(), MAX_REMOTE_CONFIG_BYTES, error);
    if (!text) {
        Log::Write("analytics: cannot use the remote configuration " + path.string() + " (it " + error +
                   "); using the defaults");
        return;
    }
    const nlohmann::json config = nlohmann::json::parse(*text, nullptr, false);
    if (!config.is_object()) {
        Log::Write("analytics: " + path.string() +
                   " is not a JSON object of keys to texts; using the defaults");
        return;
    }
    for (const auto& [key, value] : config.items()) {
        if (value.is_string()) {
            remote_[key] = value.get<std::string>();
        } else if (value.is_number()) {
            remote_[key] = value.dump(); // a number written without quotes reads as its text
        } else {
            constexpr size_t SHOWN = 40;
            Log::Write("analytics: remote key \"" + key.substr(0, SHOWN) + (key.size() > SHOWN ? "..." : "") +
                       "\" is not a text; it keeps its default");
        }
    }
}

// Values are found as soon as Initialize has read them, even while IsRemoteConfigReady is still
// false.
std::string AnalyticsClient::GetRemoteValue(const std::string& key, const std::string& defaultValue) const {
    const auto it = remote_.find(key);
    return it != remote_.end() ? it->second : defaultValue;
}

void AnalyticsClient::SendDesignEvent(const std::string& name, float value) {
    nlohmann::ordered_json fields{{"type", "design"}, {"name", name}};
    // Whole values (a percentage, a count) read as integers.
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e9f) {
        fields["value"] = static_cast<long long>(value);
    } else {
        fields["value"] = value;
    }
    Record(fields);
}

void AnalyticsClient::SendProgressionEvent(ProgressionStatus status, const std::string& level) {
    Record({{"type", "progression"}, {"status", StatusName(status)}, {"level", level}});
}

void AnalyticsClient::Record(const nlohmann::ordered_json& fields) {
    if (!initialized_) {
        Log::Write("analytics: an event before Initialize is dropped");
        return;
    }
    nlohmann::ordered_json line{{"time", UtcTime::Iso8601Now()}, {"session", session_}};
    for (const auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    // Invalid UTF-8 in a name must not throw out of the frame.
    log_.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // The trace leaves out the wall-clock time and the session, as it leaves
    // the wall clock out of everything but its "wall": a replay of the run
    // traces the same lines.
    trace_.Emit("analytics", nlohmann::json(fields));
}

void AnalyticsClient::Update(float unscaledDelta) {
    if (!initialized_ || remoteReady_) {
        return;
    }
    remoteDue_ -= unscaledDelta;
    if (remoteDue_ > 1e-6) {
        return;
    }
    remoteReady_ = true;
    Log::Debug("analytics: remote configuration ready");
    remoteConfigUpdated.Invoke();
}

} // namespace engine
