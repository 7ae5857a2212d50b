#include "game/data/Tuning.h"

#include "game/data/Var.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace game {

namespace {

// The remote keys, by the names the remote configuration gives them.
constexpr const char* INTERSTITIAL_COOLDOWN = "int_cooldown";
constexpr const char* TEST_ENABLED = "test_enabled";

// A tuning value and where it lives: a field of Var, or (both null) a remote key.
struct Entry {
    Tuning::Value value;
    int* whole = nullptr;
    float* any = nullptr;
};

// The ranges keep every sum and product built on a value inside an int at the
// largest stored level (Var::maxLevel), and keep a designer's typing mistake
// (a cool-down of a million levels) from passing for a choice.
const std::vector<Entry>& Entries() {
    using enum Tuning::Type;
    static const std::vector<Entry> entries = {
        {{"aimingInterval", INT, 1, 1000, "aim-meter units per quality band"}, &Var::aimingInterval},
        {{"levelInterval", INT, 1, 100000, "experience curve step"}, &Var::levelInterval},
        {{"expInterval", INT, 0, 1000, "per-level factor of opponent coins and experience"},
         &Var::expInterval},
        {{"baseHp", INT, 1, 1000, "health on top of the level"}, &Var::baseHp},
        {{"minCoinsFromBot", INT, 0, 100000, "least coins an opponent pays, before the level term"},
         &Var::minCoinsFromBot},
        {{"maxCoinsFromBot", INT, 0, 100000, "most coins an opponent pays"}, &Var::maxCoinsFromBot},
        {{"minExpCount", INT, 0, 100000, "least experience of an opponent, before it is doubled"},
         &Var::minExpCount},
        {{"noThanksDelay", FLOAT, 0, 60, "seconds before the defeat screen offers to decline"},
         nullptr,
         &Var::noThanksDelay},
        {{"minRewardAmount", INT, 0, 100000, "coins of the reward pop-up before the level term"},
         &Var::minRewardAmount},
        {{"minRewardCooldown", INT, 0, 100, "fewest levels between rewards (inclusive)"},
         &Var::minRewardCooldown},
        {{"maxRewardCooldown", INT, 0, 100, "most levels between rewards (exclusive)"},
         &Var::maxRewardCooldown},
        {{"environmentCooldown", INT, 0, 100, "levels before the environment changes"},
         &Var::environmentCooldown},
        {{"minBossCooldown", INT, 0, 100, "fewest quest levels before a duel or boss (inclusive)"},
         &Var::minBossCooldown},
        {{"maxBossCooldown", INT, 0, 100, "most quest levels before a duel or boss (exclusive)"},
         &Var::maxBossCooldown},
        {{INTERSTITIAL_COOLDOWN, INT, 0, 86400, "seconds between interstitial adverts (remote key)"}},
        {{TEST_ENABLED, INT, 0, 1, "adverts in test mode when 1 (remote key)"}},
    };
    return entries;
}

const Entry* Find(const std::string& name) {
    for (const Entry& entry : Entries()) {
        if (name == entry.value.name) {
            return &entry;
        }
    }
    return nullptr;
}

// Var's values as the program started, before any tuning was put in force,
// in the order of Entries() (0 for a remote key).
const std::vector<double>& OriginalValues() {
    static const std::vector<double> originals = [] {
        std::vector<double> values;
        for (const Entry& entry : Entries()) {
            values.push_back(entry.whole ? *entry.whole : entry.any ? *entry.any : 0.0);
        }
        return values;
    }();
    return originals;
}

std::map<std::string, int>& RemoteOverrides() {
    static std::map<std::string, int> overrides;
    return overrides;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

const std::vector<Tuning::Value>& Tuning::Values() {
    static const std::vector<Value> values = [] {
        std::vector<Value> all;
        for (const Entry& entry : Entries()) {
            all.push_back(entry.value);
        }
        return all;
    }();
    return values;
}

std::optional<Tuning> Tuning::Parse(const std::string& text, std::string& error) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        error = "not a JSON object of name to number, like {\"baseHp\": 12}";
        return std::nullopt;
    }
    Tuning tuning;
    for (const auto& [name, given] : json.items()) {
        const Entry* entry = Find(name);
        const Value* value = entry ? &entry->value : nullptr;
        constexpr size_t SHOWN = 40;
        if (!value) {
            error = "no tuning value is named \"" + name.substr(0, SHOWN) + "\" (--help lists them)";
            return std::nullopt;
        }
        const bool whole = given.is_number_integer();
        const bool number = given.is_number() && std::isfinite(given.get<double>());
        const double amount = number ? given.get<double>() : 0.0;
        const bool typed = value->type == Type::INT ? whole : number;
        if (!typed || amount < value->lowest || amount > value->highest) {
            error = std::string(value->name) + " wants " +
                    (value->type == Type::INT ? "a whole number" : "a number") + " from " +
                    Number(value->lowest) + " to " + Number(value->highest) + "; got " +
                    given.dump().substr(0, SHOWN);
            return std::nullopt;
        }
        tuning.overrides_[name] = amount;
    }
    return tuning;
}

std::string Tuning::Save() const {
    nlohmann::ordered_json saved = nlohmann::ordered_json::object();
    for (const Value& value : Values()) {
        if (const auto found = overrides_.find(value.name); found != overrides_.end()) {
            if (value.type == Type::INT) {
                saved[value.name] = static_cast<int>(found->second);
            } else {
                saved[value.name] = found->second;
            }
        }
    }
    return saved.dump();
}

void Tuning::Apply() const {
    const std::vector<double>& originals = OriginalValues();
    RemoteOverrides().clear();
    for (size_t i = 0; i < Entries().size(); ++i) {
        const Entry& entry = Entries()[i];
        const auto found = overrides_.find(entry.value.name);
        const double amount = found == overrides_.end() ? originals[i] : found->second;
        if (entry.whole) {
            *entry.whole = static_cast<int>(amount);
        } else if (entry.any) {
            *entry.any = static_cast<float>(amount);
        } else if (found != overrides_.end()) {
            RemoteOverrides()[entry.value.name] = static_cast<int>(amount);
        }
    }
}

std::optional<int> Tuning::RemoteOverride(const std::string& key) {
    const auto found = RemoteOverrides().find(key);
    return found == RemoteOverrides().end() ? std::nullopt : std::optional<int>(found->second);
}

} // namespace game
