#pragma once

#include <functional>
#include <string>

namespace engine {

enum class Platform { LINUX, WINDOWS, MACOS, ANDROID, IOS, WEB };

// What the game asks of the application around it.
class AppServices {
public:
    Platform GetPlatform() const { return platform_; }
    void SetPlatform(Platform platform) { platform_ = platform; }

    // Opens a web link with the desktop's handler, never through a shell. The
    // opener is replaceable so tests can watch it; returns false when nothing could be started.
    using LinkOpener = std::function<bool(const std::string& url)>;
    void SetLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }
    bool OpenUrl(const std::string& url);

    // The loop ends after the current frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // The platform's text typing (an on-screen keyboard on phones), started
    // while a text field has the focus. The app wires the handlers to its
    // window; without them (headless) only the flag changes. Each handler
    // runs once per change, never twice in a row for the same state.
    using TextInputHandler = std::function<void()>;
    void SetTextInputHandlers(TextInputHandler start, TextInputHandler stop);
    void StartTextInput();
    void StopTextInput();
    bool TextInputActive() const { return textInputActive_; }

    // Whether the game holds while the window has no focus (no time passes,
    // sound waits, a level opens its pause panel), as a phone's game does in
    // the background. Off by default: headless runs, tests and the runs a
    // script times (--seconds, --levels, --autoplay) must go on whatever the
    // desktop does with the focus.
    void SetHoldWithoutFocus(bool hold) { holdWithoutFocus_ = hold; }
    bool HoldsWithoutFocus() const { return holdWithoutFocus_; }
    // The clipboard's text, for copy and paste in text fields. The app wires
    // it to the desktop's clipboard; without that (headless, tests, replays)
    // the app keeps a clipboard of its own, so a run never reads what it did not write.
    using ClipboardReader = std::function<std::string()>;
    using ClipboardWriter = std::function<void(const std::string& text)>;
    void SetClipboard(ClipboardReader read, ClipboardWriter write);
    std::string GetClipboardText() const;
    void SetClipboardText(const std::string& text);

    // Where progress, logs and analytics live.
    const std::string& DataDirectory() const { return dataDirectory_; }
    void SetDataDirectory(std::string dir) { dataDirectory_ = std::move(dir); }

    // The build's version as the player is shown it: the release number and
    // the git commit. Given by the application; empty where it gave none.
    const std::string& Version() const { return version_; }
    void SetVersion(std::string version) { version_ = std::move(version); }

private:
    Platform platform_ = Platform::LINUX;
    LinkOpener opener_;
    bool quitRequested_ = false;
    TextInputHandler startTextInput_;
    TextInputHandler stopTextInput_;
    bool textInputActive_ = false;
    bool holdWithoutFocus_ = false;
    ClipboardReader readClipboard_;
    ClipboardWriter writeClipboard_;
    std::string clipboard_; // while no clipboard is wired
    std::string dataDirectory_;
    std::string version_;
};

} // namespace engine
