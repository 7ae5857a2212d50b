#include "app/StartupError.h"

#include "app/WindowedLoop.h"
#include "engine/app/ErrorBox.h"

#include <cctype>
#include <cstdio>

int ReportStartupError(const std::string& sentence, bool windowed, const std::string& hint, int exitCode) {
    std::fprintf(stderr, "frutty-duel: %s\n", sentence.c_str());
    if (!hint.empty()) {
        std::fprintf(stderr, "%s\n", hint.c_str());
    }
    if (windowed && !DisplayMissing()) {
        std::string text = sentence;
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        engine::ErrorBox::Show("Frutty Duel cannot start", text + ".");
    }
    return exitCode;
}
