#include "app/PlayOptions.h"

#include "game/data/Tuning.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <optional>

namespace {

// Every option that changes play, by the name a replay stores it under. The
// seed is not among them: the replay header holds the one the run drew.
template <class Visit> void EachOption(LaunchOptions& o, Visit&& visit) {
    visit("headless", o.headless);
    visit("seconds", o.seconds);
    visit("window-width", o.windowWidth);
    visit("window-height", o.windowHeight);
    visit("fullscreen", o.fullscreen);
    visit("fps", o.fps); // a game object of its own
    visit("autoplay", o.autoplay);
    visit("levels", o.levels);
    visit("autoplay-skill", o.autoplaySkill);
    visit("tuning", o.tuning);
}

// An option left unset (an empty optional) is stored as null.
template <class T> nlohmann::json ToJson(const T& value) {
    return value;
}
template <class T> nlohmann::json ToJson(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}
// Each value of its own JSON type and no conversion that could overflow: a
// replay file is outside input.
bool FromJson(const nlohmann::json& json, bool& value) {
    if (!json.is_boolean()) {
        return false;
    }
    value = json.get<bool>();
    return true;
}
bool FromJson(const nlohmann::json& json, std::string& value) {
    if (!json.is_string()) {
        return false;
    }
    value = json.get<std::string>();
    return true;
}
bool FromJson(const nlohmann::json& json, int& value) {
    if (!json.is_number_integer() || json.get<int64_t>() < INT_MIN || json.get<int64_t>() > INT_MAX ||
        (json.is_number_unsigned() && json.get<uint64_t>() > INT_MAX)) {
        return false;
    }
    value = json.get<int>();
    return true;
}
bool FromJson(const nlohmann::json& json, double& value) {
    if (!json.is_number() || !std::isfinite(json.get<double>())) {
        return false;
    }
    value = json.get<double>();
    return true;
}
bool FromJson(const nlohmann::json& json, std::optional<float>& value) {
    double number = 0.0;
    if (json.is_null()) {
        value.reset();
    } else if (FromJson(json, number) && std::abs(number) <= 1.0) {
        value = static_cast<float>(number);
    } else {
        return false;
    }
    return true;
}

} // namespace

std::string PlayOptions::Save(const LaunchOptions& options) {
    nlohmann::json saved = nlohmann::json::object();
    // EachOption takes a mutable reference because Load writes through it, hence the copy.
    LaunchOptions copy = options;
    EachOption(copy, [&](const char* name, const auto& value) { saved[name] = ToJson(value); });
    return saved.dump();
}

bool PlayOptions::Load(const std::string& saved, LaunchOptions& options) {
    const nlohmann::json json = nlohmann::json::parse(saved, nullptr, false);
    if (!json.is_object()) {
        return false;
    }
    bool complete = true;
    EachOption(options, [&](const char* name, auto& value) {
        const auto found = json.find(name);
        if (found == json.end()) {
            complete = false;
            return;
        }
        complete = FromJson(*found, value) && complete;
    });
    return complete && InRange(options);
}

bool PlayOptions::InRange(const LaunchOptions& o) {
    std::string why;
    auto side = [](int pixels) { return pixels >= MIN_WINDOW_SIDE && pixels <= MAX_WINDOW_SIDE; };
    return (o.seconds == 0.0 || (o.seconds >= MIN_SECONDS && o.seconds <= MAX_SECONDS)) &&
           (o.levels == 0 || (o.levels >= 1 && o.levels <= MAX_LEVELS)) &&
           (!o.autoplaySkill || (*o.autoplaySkill >= 0.0f && *o.autoplaySkill <= 1.0f)) &&
           side(o.windowWidth) && side(o.windowHeight) &&
           (o.tuning.empty() || game::Tuning::Parse(o.tuning, why));
}

std::vector<std::string> PlayOptions::Given(const LaunchOptions& options) {
    LaunchOptions given = options;
    // Set to the default so that it cannot show up as a difference.
    given.headless = false;
    const nlohmann::json set = nlohmann::json::parse(Save(given));
    const nlohmann::json defaults = nlohmann::json::parse(Save(LaunchOptions{}));
    std::vector<std::string> names;
    for (const auto& [name, value] : set.items()) {
        if (value != defaults[name]) {
            names.push_back(name);
        }
    }
    return names;
}
