#pragma once
// Engine time. Scaled time moves by delta × time scale; real time by the unscaled delta. Headless
// runs use a fixed delta so that a run with the same seed and input repeats exactly.
namespace canopy {

class Clock {
  public:
    static constexpr float kFixedDelta = 0.02f;

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }
    double realTime() const { return realTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float fixedDeltaTime() const { return kFixedDelta; }
    unsigned long long frameCount() const { return frame_; }
    // Real seconds since the Unix epoch of the simulated world; headless runs start it at a fixed
    // value and may jump it (time away from the game).
    double wallClock() const { return wallClock_; }
    void setWallClock(double s) { wallClock_ = s; }

    void advance(float unscaledDelta) {
        // A frame longer than this is treated as a hitch, not as time that passed in play.
        constexpr float kMaxDelta = 0.25f;
        unscaledDelta_ = unscaledDelta > kMaxDelta ? kMaxDelta : unscaledDelta;
        deltaTime_ = unscaledDelta_ * timeScale_;
        time_ += deltaTime_;
        realTime_ += unscaledDelta_;
        wallClock_ += unscaledDelta;
        ++frame_;
    }

  private:
    float deltaTime_ = 0;
    float unscaledDelta_ = 0;
    double time_ = 0;
    double realTime_ = 0;
    float timeScale_ = 1;
    unsigned long long frame_ = 0;
    double wallClock_ = 1798761600.0;  // 2027-01-01T00:00:00Z
};

}  // namespace canopy
