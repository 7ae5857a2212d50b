#pragma once

#include "engine/analytics/AnalyticsClient.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace game {

// The game's one doorway to the analytics service: forwards design and
// progression events, and once the remote configuration is ready applies its
// two tuning keys to the ad controller and starts it (the only place adverts
// are started from). One per program run, kept across scene loads.
class AnalyticsController : public engine::Component {
public:
    using ProgressionStatus = engine::AnalyticsClient::ProgressionStatus;

    // Remote keys and the texts they read as when absent.
    static constexpr const char* INTERSTITIAL_COOLDOWN_KEY = "int_cooldown";
    static constexpr const char* INTERSTITIAL_COOLDOWN_DEFAULT = "50";
    static constexpr const char* TEST_ENABLED_KEY = "test_enabled";
    static constexpr const char* TEST_ENABLED_DEFAULT = "0";

    static engine::Ref<AnalyticsController> instance;

    void SendDesignEvent(const std::string& name, float value);
    void SendProgressionEvent(ProgressionStatus status, const std::string& level);
    // Purchases are not reported: this sends nothing.
    void SendPurchaseEvent(const std::string& purchaseName, int cost);
    // The service reported updated remote configuration.
    void HandleRemoteConfigReady();

    // A decimal integer (digits with an optional leading minus, nothing
    // else, within int), or nothing.
    static std::optional<int> ParseDecimal(const std::string& text);

protected:
    void OnCreate() override;

private:
    // The remote value of `key` as a decimal integer; a value that is not one
    // falls back to the key's default, with a log line.
    static int RemoteInt(const char* key, const char* defaultText);
    bool IsLive() const { return instance.Get() == this; }
};

} // namespace game
