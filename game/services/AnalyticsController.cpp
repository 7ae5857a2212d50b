#include "game/services/AnalyticsController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunSingleton.h"
#include "game/data/Tuning.h"
#include "game/services/AdController.h"

#include <charconv>

namespace game {

engine::Ref<AnalyticsController> AnalyticsController::instance;

namespace {

engine::AnalyticsClient& Service() {
    return engine::Engine::Current().analytics;
}

} // namespace

void AnalyticsController::OnCreate() {
    // A copy refused as the run's instance leaves before it can initialise the client or subscribe
    // a second time.
    if (!engine::RegisterRunSingleton(*this, instance)) {
        return;
    }
    Service().Initialize();
    Service().remoteConfigUpdated.Add([this] { HandleRemoteConfigReady(); }, GetLifetime());
}

void AnalyticsController::SendDesignEvent(const std::string& name, float value) {
    Service().SendDesignEvent(name, value);
}

void AnalyticsController::SendProgressionEvent(ProgressionStatus status, const std::string& level) {
    Service().SendProgressionEvent(status, level);
}

void AnalyticsController::SendPurchaseEvent(const std::string&, int) {
}

// std::from_chars skips no blanks and takes no plus sign, and it must stop at the very end: "-7"
// gives -7, while "+7", " 7", "7s" and "3000000000" give nothing.
std::optional<int> AnalyticsController::ParseDecimal(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

int AnalyticsController::RemoteInt(const char* key, const char* defaultText) {
    // A designer's tuning file stands in for the remote configuration.
    if (std::optional<int> tuned = Tuning::RemoteOverride(key)) {
        return *tuned;
    }
    const std::string text = Service().GetRemoteValue(key, defaultText);
    if (std::optional<int> value = ParseDecimal(text)) {
        return *value;
    }
    // The value as far as it tells what is wrong: a remote text may be a megabyte long.
    constexpr size_t SHOWN = 40;
    engine::Log::Write(std::string("analytics: remote \"") + key + "\" = \"" + text.substr(0, SHOWN) +
                       (text.size() > SHOWN ? "..." : "") + "\" is not a decimal integer; using " +
                       defaultText);
    return *ParseDecimal(defaultText);
}

void AnalyticsController::HandleRemoteConfigReady() {
    if (!Service().IsRemoteConfigReady()) {
        return;
    }
    AdController* ads = AdController::instance.Get();
    if (!ads) {
        return;
    }
    int cooldown = RemoteInt(INTERSTITIAL_COOLDOWN_KEY, INTERSTITIAL_COOLDOWN_DEFAULT);
    // "-5" parses as an integer, so the sign is tested here and 50 used instead; 0 passes.
    if (cooldown < 0) {
        engine::Log::Write("analytics: a negative \"int_cooldown\" means nothing; using " +
                           std::string(INTERSTITIAL_COOLDOWN_DEFAULT));
        cooldown = *ParseDecimal(INTERSTITIAL_COOLDOWN_DEFAULT);
    }
    ads->interstitialCooldown = cooldown;
    if (RemoteInt(TEST_ENABLED_KEY, TEST_ENABLED_DEFAULT) == 1) {
        ads->testModeEnabled = true;
    }
    // The settings are written first, so they are in place when Initialize runs. Once
    // adsInitialized is set, later updates only change the settings.
    if (!ads->adsInitialized) {
        ads->Initialize();
    }
}

} // namespace game
