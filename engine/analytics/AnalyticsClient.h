#pragma once

#include "engine/analytics/EventLog.h"
#include "engine/ui/UiEvent.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace engine {

class Trace;

// The local stand-in for an analytics service. Events are appended as JSON
// lines to the event file in the data folder, each line also traced as
// {"event":"analytics",...} with the same fields:
//   {"time":ISO-8601,"session":ID,"type":"progression","status":"Start"|"Complete"|"Fail","level":"N"}
//   {"time":ISO-8601,"session":ID,"type":"design","name":NAME,"value":V}
// Remote configuration is read from a JSON object of keys to text values in
// the data folder at Initialize (a regular file of at most
// MAX_REMOTE_CONFIG_BYTES) and reported ready a short while later.
class AnalyticsClient {
public:
    struct Settings {
        std::string eventFile = "analytics.jsonl";
        std::string remoteConfigFile = "remote_config.json";
        float remoteConfigDelay = 1.5f; // real seconds from Initialize to ready
    };

    enum class ProgressionStatus { START, COMPLETE, FAIL };

    // A remote configuration is a handful of short keys; a larger file is
    // refused whole rather than read into memory (and into every replay).
    static constexpr size_t MAX_REMOTE_CONFIG_BYTES = 1u << 20;

    explicit AnalyticsClient(Trace& trace) : trace_(trace) {}

    Settings settings;
    // The folder of the event and remote-configuration files; empty: no
    // files (events are only traced, remote values are the defaults).
    void SetDataDirectory(std::string directory) { dataDirectory_ = std::move(directory); }

    // Opens the event file, starts a session and reads the remote
    // configuration (absent or unreadable: the defaults, and a log line).
    // A second call does nothing.
    void Initialize();
    bool Initialized() const { return initialized_; }
    const std::string& Session() const { return session_; }

    // Runs once the remote configuration is ready, on the main loop.
    UiEvent<> remoteConfigUpdated;
    bool IsRemoteConfigReady() const { return remoteReady_; }
    // The remote text under `key`, or `defaultValue` when there is none.
    std::string GetRemoteValue(const std::string& key, const std::string& defaultValue) const;

    // Ignored (with a log line) before Initialize.
    void SendDesignEvent(const std::string& name, float value);
    void SendProgressionEvent(ProgressionStatus status, const std::string& level);

    // The client's step of the frame (real seconds): reports the remote configuration when due.
    void Update(float unscaledDelta);

private:
    void ReadRemoteConfig();
    // Writes time, session and then `fields` as one line, and traces it.
    void Record(const nlohmann::ordered_json& fields);

    Trace& trace_;
    std::string dataDirectory_;
    EventLog log_;
    bool initialized_ = false;
    std::string session_;
    std::map<std::string, std::string> remote_;
    bool remoteReady_ = false;
    double remoteDue_ = 0.0; // real seconds until the remote configuration is reported
};

} // namespace engine
