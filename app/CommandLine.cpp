#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

ParseResult ParseCommandLine(int argc, char** argv) {
    ParseResult result;
    LaunchOptions& o = result.options;
    std::string window;

    CLI::App cli{"Frutty Duel: throw frutties at your opponent, dodge theirs, win coins and hats."};
    // Also the FILES and ENVIRONMENT sections of the manual page, which is made from this text.
    cli.footer("Files:\n"
               "  SAVE                        The save folder: --data-dir, else $XDG_DATA_HOME/frutty-duel,\n"
               "                              else ~/.local/share/frutty-duel\n"
               "  SAVE/progress.db            Progress, saved on every change\n"
               "  SAVE/frutty-duel.log        The log\n"
               "  SAVE/analytics.jsonl        Analytics events, one JSON object a line\n"
               "  SAVE/remote_config.json     Remote tuning keys (optional)\n"
               "Environment:\n"
               "  FRUTTY_FONT                 A .ttf file to use as the interface font\n"
               "  FRUTTY_PRIVACY_LINK         The address the privacy notice opens\n"
               "  ALSOFT_DRIVERS              Sound backends to try (null: mix without a sound card)");
    cli.add_option("--data-dir", o.dataDirectory, "Folder for progress, log and analytics (default: per-user save folder)");
    cli.add_option("--seed", o.seed, "Seed of every random draw, for repeatable runs");
    cli.add_flag("--headless", o.headless, "Run without a window or GPU, on a fixed 1/60 s step");
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file (needs a display)");
    cli.add_option("--window", window, "Window size in pixels, WIDTHxHEIGHT (default 540x960)");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    cli.add_flag("--fps", o.fps, "Show the frame-time overlay");
    cli.add_option("--trace", o.trace, "Write game events as JSON lines to this file");
    cli.add_option("--frame-times", o.frameTimes,
                   "Write each frame's work time in ms, with its scene and topmost screen, to this CSV file");
    cli.add_flag("--autoplay", o.autoplay, "Let the built-in player play (taps and swipes like a person)");
    cli.add_option("--levels", o.levels, "Stop after this many finished levels")->check(CLI::PositiveNumber);
    cli.add_option("--audio-out", o.audioOut, "Write everything the game plays, mixed, to this WAV file");
    cli.add_option("--dump-sounds", o.dumpSounds, "Write each sound clip to DIR/NAME.wav and exit");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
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
    if (!window.empty()) {
        std::smatch match;
        if (!std::regex_match(window, match, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
            return fail("--window wants WIDTHxHEIGHT, for example 540x960; got '" + window + "'");
        }
        o.windowWidth = std::stoi(match[1]);
        o.windowHeight = std::stoi(match[2]);
        if (o.windowWidth < 64 || o.windowHeight < 64 || o.windowWidth > 16384 || o.windowHeight > 16384) {
            return fail("--window sizes go from 64 to 16384 pixels; got '" + window + "'");
        }
    }
    if (o.headless && !o.screenshot.empty()) {
        return fail("--screenshot needs a window; drop --headless (under CI, run inside xvfb-run)");
    }
    if (o.headless && o.fullscreen) {
        return fail("--fullscreen and --headless exclude each other");
    }
    return result;
}
