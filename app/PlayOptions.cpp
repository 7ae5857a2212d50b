/*
 * Stores the options that change play as JSON text and reads them back. EachOption is the one list
 * of them: Save and Load both walk it and Given compares two results of Save, so an option added
 * there reaches all three. The overloads of ToJson and FromJson let plain and optional fields
 * share that walk.
 */
#include "app/PlayOptions.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {

// Every option that changes play, by the name a replay stores it under. The
// seed is not among them: the replay header holds the one the run drew.
template <class Visit> void EachOption(LaunchOptions& o, Visit&& visit) {
    // The names are keys in the replay file and also what ParseCommandLine shows the player
    // through Given.
    visit("headless", o.headless);
    visit("seconds", o.seconds);
    visit("window-width", o.windowWidth);
    visit("window-height", o.windowHeight);
    visit("fullscreen", o.fullscreen);
    visit("fps", o.fps); // a game object of its own
    visit("autoplay", o.autoplay);
    visit("levels", o.levels);
    visit("autoplay-skill", o.autoplaySkill);
}

// An option left unset (an empty optional) is stored as null.
template <class T> nlohmann::json ToJson(const T& value) {
    return value;
}
template <class T> nlohmann::json ToJson(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}
template <class T> bool FromJson(const nlohmann::json& json, T& value) {
    // A plain field has no unset state, so null counts as a failure and leaves the value alone.
    if (json.is_null()) {
        return false;
    }
    json.get_to(value);
    return true;
}
template <class T> bool FromJson(const nlohmann::json& json, std::optional<T>& value) {
    if (json.is_null()) {
        // Null is a valid value here: it restores "not given", so an unset skill comes back unset.
        value.reset();
    } else {
        value = json.get<T>();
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
    // With exceptions turned off, bad text gives a discarded value, which is not an object and
    // fails the next check.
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
        try {
            // FromJson stands before `complete` so that it still runs after an earlier option has
            // failed. When the result is false, `options` may already be partly changed.
            complete = FromJson(*found, value) && complete;
        } catch (const nlohmann::json::exception&) {
            complete = false;
        }
    });
    return complete;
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
