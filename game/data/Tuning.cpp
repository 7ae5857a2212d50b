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

// The ranges keep every sum and product built on a value inside an int at the
// largest stored level (Var::maxLevel), and keep a designer's typing mistake
// (a cool-down of a million levels) from passing for a choice.
const std::vector<Tuning::Value> VALUES = {
    {"aimingInterval", Tuning::Type::INT, 1, 1000, "aim-meter units per quality band"},
    {"levelInterval", Tuning::Type::INT, 1, 100000, "experience curve step"},
    {"expInterval", Tuning::Type::INT, 0, 1000, "per-level factor of opponent coins and experience"},
    {"baseHp", Tuning::Type::INT, 1, 1000, "health on top of the level"},
    {"minCoinsFromBot", Tuning::Type::INT, 0, 100000, "least coins an opponent pays, before the level term"},
    {"maxCoinsFromBot", Tuning::Type::INT, 0, 100000, "most coins an opponent pays"},
    {"minExpCount", Tuning::Type::INT, 0, 100000, "least experience of an opponent, before it is doubled"},
    {"noThanksDelay", Tuning::Type::FLOAT, 0, 60, "seconds before the defeat screen offers to decline"},
    {"minRewardAmount", Tuning::Type::INT, 0, 100000, "coins of the reward pop-up before the level term"},
    {"minRewardCooldown", Tuning::Type::INT, 0, 100, "fewest levels between rewards (inclusive)"},
    {"maxRewardCooldown", Tuning::Type::INT, 0, 100, "most levels between rewards (exclusive)"},
    {"environmentCooldown", Tuning::Type::INT, 0, 100, "levels before the environment changes"},
    {"minBossCooldown", Tuning::Type::INT, 0, 100, "fewest quest levels before a duel or boss (inclusive)"},
    {"maxBossCooldown", Tuning::Type::INT, 0, 100, "most quest levels before a duel or boss (exclusive)"},
    {INTERSTITIAL_COOLDOWN, Tuning::Type::INT, 0, 86400, "seconds between interstitial adverts (remote key)"},
    {TEST_ENABLED, Tuning::Type::INT, 0, 1, "adverts in test mode when 1 (remote key)"},
};

// Var's field behind each name the game itself holds; the remote keys have none.
int* IntField(const std::string& name) {
    static const std::map<std::string, int*> fields = {
        {"aimingInterval", &Var::aimingInterval},
        {"levelInterval", &Var::levelInterval},
        {"expInterval", &Var::expInterval},
        {"baseHp", &Var::baseHp},
        {"minCoinsFromBot", &Var::minCoinsFromBot},
        {"maxCoinsFromBot", &Var::maxCoinsFromBot},
        {"minExpCount", &Var::minExpCount},
        {"minRewardAmount", &Var::minRewardAmount},
        {"minRewardCooldown", &Var::minRewardCooldown},
        {"maxRewardCooldown", &Var::maxRewardCooldown},
        {"environmentCooldown", &Var::environmentCooldown},
        {"minBossCooldown", &Var::minBossCooldown},
        {"maxBossCooldown", &Var::maxBossCooldown},
    };
    const auto found = fields.find(name);
    return found == fields.end() ? nullptr : found->second;
}
float* FloatField(const std::string& name) {
    return name == "noThanksDelay" ? &Var::noThanksDelay : nullptr;
}

// Var's values as the program started, before any tuning was put in force.
struct Defaults {
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
};
const Defaults& OriginalValues() {
    static const Defaults defaults = [] {
        Defaults d;
        for (const Tuning::Value& value : VALUES) {
            if (const int* whole = IntField(value.name)) {
                d.ints[value.name] = *whole;
            } else if (const float* any = FloatField(value.name)) {
                d.floats[value.name] = *any;
            }
        }
        return d;
    }();
    return defaults;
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
    return VALUES;
}

std::optional<Tuning> Tuning::Parse(const std::string& text, std::string& error) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        error = "not a JSON object of name to number, like {\"baseHp\": 12}";
        return std::nullopt;
    }
    Tuning tuning;
    for (const auto& [name, given] : json.items()) {
        const Value* value = nullptr;
        for (const Value& candidate : VALUES) {
            if (name == candidate.name) {
                value = &candidate;
            }
        }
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
    for (const Value& value : VALUES) {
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
    const Defaults& defaults = OriginalValues();
    for (const auto& [name, original] : defaults.ints) {
        *IntField(name) = original;
    }
    for (const auto& [name, original] : defaults.floats) {
        *FloatField(name) = original;
    }
    RemoteOverrides().clear();
    for (const auto& [name, amount] : overrides_) {
        if (int* whole = IntField(name)) {
            *whole = static_cast<int>(amount);
        } else if (float* any = FloatField(name)) {
            *any = static_cast<float>(amount);
        } else {
            RemoteOverrides()[name] = static_cast<int>(amount);
        }
    }
}

std::optional<int> Tuning::RemoteOverride(const std::string& key) {
    const auto found = RemoteOverrides().find(key);
    return found == RemoteOverrides().end() ? std::nullopt : std::optional<int>(found->second);
}

} // namespace game
