#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The numbers a designer tunes the game by, kept apart from the player's
// progress: Var's class-wide tuning values and the remote configuration's two
// keys. A run plays with Var's own values and the remote configuration unless
// a tuning file (--tuning) overrides some of them by name; the overrides are
// set once, before any game code reads them, and a replay keeps them.
class Tuning {
public:
    enum class Type { INT, FLOAT };
    // A name a tuning file may give, with the values it takes (both ends inclusive).
    struct Value {
        const char* name;
        Type type;
        double lowest;
        double highest;
        const char* meaning;
    };
    // Every name there is: the one list that checks a file and that --help prints.
    static const std::vector<Value>& Values();

    // A tuning file's text: a JSON object of name to number. Nothing, with the
    // reason in `error`, when it is no such object or a name is unknown, of
    // the wrong type or out of its range.
    static std::optional<Tuning> Parse(const std::string& text, std::string& error);
    // The overrides as one JSON object, in the order of Values(): what Parse reads back.
    std::string Save() const;
    // Puts the overrides in force, every other value back to its default.
    void Apply() const;

    // The value a remote configuration key is tuned to for this run, if it is.
    static std::optional<int> RemoteOverride(const std::string& key);

private:
    std::map<std::string, double> overrides_;
};

} // namespace game
