#pragma once

namespace engine {

// Frame clock. Scaled time stops when timeScale is 0 (pause); unscaled time
// always runs. All values in seconds.
class Time {
public:
    static constexpr float FIXED_DELTA = 0.02f; // one physics step of scaled time
    // The longest frame a live loop plays: a longer one is a stall (a drag of
    // the window, a debugger), not game time, and is cut to this; a replay
    // holding a longer step was not recorded by the game.
    static constexpr float MAX_FRAME_DELTA = 0.1f;

    // Called once per frame by the loop with the real (or fixed, headless)
    // frame time; a negative or non-finite step counts as 0.
    void Advance(float unscaledDelta);

    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Scaled seconds since launch.
    double Now() const { return time_; }
    // Unscaled seconds since launch: the clock of traces and logs.
    double UnscaledNow() const { return unscaledTime_; }
    long FrameCount() const { return frameCount_; }

    // Frames per second the loop aims for; 0 means as fast as the display allows.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Fixed steps owed to physics for the scaled time of this frame.
    int TakeFixedSteps();

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    long frameCount_ = 0;
    int targetFrameRate_ = 0;
};

} // namespace engine
