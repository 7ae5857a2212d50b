#include "app/CommandLine.h"

#include "app/GameVersion.h"
#include "app/PlayOptions.h"
#include "engine/core/SafeFile.h"
#include "game/data/Tuning.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>

namespace {

constexpr int MAX_WINDOW_SIDE = PlayOptions::MAX_WINDOW_SIDE;

// A plain decimal number, finite; nothing when the text is anything else.
std::optional<double> ParseNumber(const std::string& text) {
    // The whole text has to match, so "", "5s", " 5" and "0x10" are refused; strtod alone would
    // read a number out of the last three.
    if (!std::regex_match(text, std::regex(R"([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d{1,3})?)"))) {
        return std::nullopt;
    }
    const double value = std::strtod(text.c_str(), nullptr);
    // Three exponent digits let "1e999" through the pattern, and strtod turns it into infinity,
    // which is refused here.
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// An argument quoted back in a message, cut to a readable length.
std::string Shortened(const std::string& text) {
    // Text of up to 24 characters is quoted whole; longer text becomes 24 characters and three
    // dots, 27 in all.
    constexpr size_t LIMIT = 24;
    return text.size() <= LIMIT ? text : text.substr(0, LIMIT) + "...";
}

// The names a tuning file may give, a line each, for the usage text.
std::string TuningNames() {
    std::string lines;
    for (const game::Tuning::Value& value : game::Tuning::Values()) {
        char line[160];
        std::snprintf(line, sizeof line, "  %-20s %-5s %g to %g: %s\n", value.name,
                      value.type == game::Tuning::Type::INT ? "whole" : "any", value.lowest, value.highest,
                      value.meaning);
        lines += line;
    }
    return lines;
}

} // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
    ParseResult result;
    LaunchOptions& o = result.options;
    std::string window;
    // Numbers are read as text and checked here, so that a message never
    // repeats a 300-digit value and "nan" or "inf" cannot slip through.
    std::string seconds;
    std::string levels;
    std::string skill;
    std::string seed;
    std::string tuning;

    CLI::App cli{"Frutty Duel: throw frutties at your opponent, dodge theirs, win coins and hats."};
    // Also the FILES and ENVIRONMENT sections of the manual page, which is made from this text.
    cli.footer(
        "Files:\n"
        "  SAVE                        The save folder: --data-dir, else $XDG_DATA_HOME/frutty-duel,\n"
        "                              else ~/.local/share/frutty-duel\n"
        "  SAVE/progress.db            Progress, saved on every change\n"
        "  SAVE/analytics.jsonl        Analytics events, one JSON object a line\n"
        "  SAVE/remote_config.json     Remote tuning keys (optional)\n"
        "  STATE                       The state folder: --data-dir, else $XDG_STATE_HOME/frutty-duel,\n"
        "                              else ~/.local/state/frutty-duel\n"
        "  STATE/frutty-duel.log       The log (frutty-duel.log.1: the one before, past 1 MB)\n"
        "  STATE/last-1.replay         Replay of the latest run (last-2, last-3: the two before it)\n"
        "  STATE/window.json           The window's size and place, and whether it was full screen\n"
        "  CACHE                       Sounds made by this build, kept to start faster:\n"
        "                              $XDG_CACHE_HOME/frutty-duel, else ~/.cache/frutty-duel\n"
        "Environment:\n"
        "  XDG_CACHE_HOME              Where CACHE goes (an empty or relative value is ignored)\n"
        "  FRUTTY_FONT                 A .ttf file to use as the interface font\n"
        "  FRUTTY_PRIVACY_LINK         The address the privacy notice opens\n"
        "  ALSOFT_DRIVERS              Sound backends to try (null: mix without a sound card)\n"
        "  FRUTTY_NO_MESSAGE_BOX       Set: start-up errors go to stderr alone, never to a box\n"
        "                              on the desktop (for scripts and tests)\n"
        "Tuning:\n"
        "  --tuning FILE.json holds a JSON object of these names to numbers, like {\"baseHp\": 12}\n" +
        TuningNames());
    cli.set_version_flag("--version", std::string("frutty-duel ") + GameVersion(),
                         "Print the release number and the git commit of this build, and exit");
    cli.add_option(
        "--data-dir", o.dataDirectory,
        "Folder for progress and analytics, and for the log and replays (default: per-user folders)");
    cli.add_option("--seed", seed, "Seed of every random draw, for repeatable runs (0 to 2^64-1)")
        ->type_name("N");
    cli.add_flag("--headless", o.headless, "Run without a window or GPU, on a fixed 1/60 s step");
    cli.add_option("--seconds", seconds, "Stop after this many seconds of game time (0.01 to 1000000)")
        ->type_name("S");
    cli.add_option("--screenshot", o.screenshot,
                   "Write the last frame to this PNG file when the game ends (needs a display)");
    cli.add_option("--window", window,
                   "Window size in pixels, WIDTHxHEIGHT, each 64 to " + std::to_string(MAX_WINDOW_SIDE) +
                       "; larger than the display: shrunk to fit (default: the last window, else the "
                       "largest portrait one that fits)");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    cli.add_flag("--fps", o.fps, "Show the frame-time overlay");
    cli.add_option("--trace", o.trace, "Write game events as JSON lines to this file");
    cli.add_option("--frame-times", o.frameTimes,
                   "Write each frame's work time in ms, with its scene and topmost screen, to this CSV file");
    cli.add_flag("--autoplay", o.autoplay, "Let the built-in player play (taps and swipes like a person)");
    cli.add_option(
           "--autoplay-skill", skill,
           "How well the built-in player plays, 0 (clumsy) to 1 (sharp); default: drawn from the seed")
        ->type_name("S");
    cli.add_option("--levels", levels, "Stop after this many finished levels (1 to 1000000)")->type_name("N");
    cli.add_option("--audio-out", o.audioOut, "Write everything the game plays, mixed, to this WAV file");
    cli.add_option("--dump-sounds", o.dumpSounds, "Write each sound clip to DIR/NAME.wav and exit");
    cli.add_option("--record", o.record,
                   "Write a replay of this run (seed, options, progress, input) to this file");
    cli.add_option("--tuning", tuning,
                   "Override tuning values from this JSON file (the names below); a replay keeps them")
        ->type_name("FILE");
    cli.add_option(
        "--replay", o.replay,
        "Play this replay again in a fresh (or an empty --data-dir) folder: headless at full speed, "
        "else in a window at its pace");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) { // --help or --version: printed, exit code 0
        result.exitCode = cli.exit(e);
        return result;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "frutty-duel: %s\nRun 'frutty-duel --help' for the options.\n", e.what());
        result.exitCode = 2;
        return result;
    }

    o.seedGiven = cli.count("--seed") > 0;
    auto fail = [&](const std::string& message) {
        std::fprintf(stderr, "frutty-duel: %s\n", message.c_str());
        result.exitCode = 2;
        return result;
    };
    if (cli.count("--data-dir") > 0 && o.dataDirectory.empty()) {
        return fail("--data-dir needs a folder; leave the option out to use the per-user save folder");
    }
    // An empty value is a mistake in a script, never a way to leave an option out.
    for (const CLI::Option* option : cli.get_options()) {
        for (const std::string& value : option->results()) {
            if (value.empty() && option->get_expected_min() > 0) {
                return fail(option->get_name() + " needs a value; leave the option out instead of giving ''");
            }
        }
    }
    if (!seed.empty()) {
        errno = 0;
        char* end = nullptr;
        const unsigned long long value = std::strtoull(seed.c_str(), &end, 10);
        if (!std::regex_match(seed, std::regex(R"(\d{1,20})")) || errno == ERANGE || *end != '\0') {
            return fail("--seed wants a whole number from 0 to 18446744073709551615; got '" +
                        Shortened(seed) + "'");
        }
        o.seed = value;
    }
    if (!seconds.empty()) {
        const std::optional<double> value = ParseNumber(seconds);
        if (!value || !(*value >= PlayOptions::MIN_SECONDS && *value <= PlayOptions::MAX_SECONDS)) {
            return fail("--seconds wants a number of seconds from 0.01 to 1000000; got '" +
                        Shortened(seconds) + "'");
        }
        o.seconds = *value;
    }
    if (!levels.empty()) {
        const std::optional<double> value = ParseNumber(levels);
        if (!value || *value != std::floor(*value) || !(*value >= 1 && *value <= PlayOptions::MAX_LEVELS)) {
            return fail("--levels wants a whole number from 1 to 1000000; got '" + Shortened(levels) + "'");
        }
        o.levels = static_cast<int>(*value);
    }
    if (!skill.empty()) {
        const std::optional<double> value = ParseNumber(skill);
        if (!value || !(*value >= 0.0 && *value <= 1.0)) {
            return fail("--autoplay-skill wants a number from 0 to 1; got '" + Shortened(skill) + "'");
        }
        if (!o.autoplay) {
            return fail("--autoplay-skill sets the built-in player's skill; add --autoplay");
        }
        o.autoplaySkill = static_cast<float>(*value);
    }
    if (!tuning.empty()) {
        // Far more than every name with a long number.
        constexpr size_t MAX_TUNING_BYTES = 64 * 1024;
        std::string why;
        std::optional<std::string> text = engine::SafeFile::Read(tuning, MAX_TUNING_BYTES, why);
        std::optional<game::Tuning> values = text ? game::Tuning::Parse(*text, why) : std::nullopt;
        if (!values) {
            return fail("--tuning " + tuning + ": " + why);
        }
        o.tuning = values->Save();
    }
    if (!window.empty()) {
        std::smatch match;
        if (!std::regex_match(window, match, std::regex(R"((\d{1,9})x(\d{1,9}))"))) {
            return fail("--window wants WIDTHxHEIGHT, for example 540x960; got '" + Shortened(window) + "'");
        }
        o.windowGiven = true;
        o.windowWidth = std::stoi(match[1]);
        o.windowHeight = std::stoi(match[2]);
        if (o.windowWidth < PlayOptions::MIN_WINDOW_SIDE || o.windowHeight < PlayOptions::MIN_WINDOW_SIDE ||
            o.windowWidth > MAX_WINDOW_SIDE || o.windowHeight > MAX_WINDOW_SIDE) {
            return fail("--window sizes go from 64 to " + std::to_string(MAX_WINDOW_SIDE) + " pixels; got '" +
                        window + "'");
        }
    }
    if (o.headless && !o.screenshot.empty()) {
        return fail("--screenshot needs a window; drop --headless (under CI, run inside xvfb-run)");
    }
    if (o.headless && o.fullscreen) {
        return fail("--fullscreen and --headless exclude each other");
    }
    if (!o.replay.empty()) {
        std::string given = o.seedGiven ? "seed" : "";
        for (const std::string& name : PlayOptions::Given(o)) {
            given += (given.empty() ? "" : ", ") + name;
        }
        if (!given.empty()) {
            return fail("--replay plays with the options it recorded; leave out: " + given);
        }
        if (!o.record.empty()) {
            return fail("--record and --replay exclude each other (a replay plays the run it recorded)");
        }
    }
    return result;
}
