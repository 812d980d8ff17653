#pragma once
// Tweens: timed moves, turns, scales and value ramps stepped once per frame by the engine.
//
//   tween::move(pot, anchor, 0.9f).setDelay(0.1f).setEase(Ease::InExpo).setOnComplete([] { ... });
//   int id = tween::moveLocal(arrow, {0, 0, 0.3f}, 0.5f).setLoopPingPong().id();
//   tween::value(60, 27, 1.0f, [&](float fov) { camera.fieldOfView = fov; });
//
// Time: scaled game time (standing still at time scale 0) unless setIgnoreTimeScale(true). A tween
// counts time from the frame after the one it was started in, so a 1 s tween at 0.02 s frames ends
// on the 50th tick after it was made. The start value is taken when the delay has run out.
//
// Life: a tween on an object ends silently (no completion) once the object is destroyed. A value
// tween made without an owner ends when the scene unloads, because its callbacks usually reach
// into scene objects; give it an owner to tie it to an object instead.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace canopy {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    OutBack,
    InBack,
    OutBounce,
    InOutSine,
    OutElastic,
};

namespace tween {

// The eased fraction for a linear fraction t in [0, 1]; Back and Elastic overshoot.
float evaluate(Ease ease, float t);

enum class Kind { Move, MoveLocal, Rotate, RotateLocal, Scale, Value };

struct TweenState {
    int id = 0;
    Kind kind = Kind::Value;
    Ref<GameObject> target;
    bool hasTarget = false;  // an object tween or an owned value tween
    Vec3 from{}, to{};       // value tweens use x only
    bool fromTaken = false;
    float duration = 0;
    float delay = 0;
    double elapsed = 0;  // within the current leg
    bool forward = true;
    int legsLeft = 1;  // ping-pong: legs still to run; negative runs forever
    Ease ease = Ease::Linear;
    bool ignoreTimeScale = false;
    bool paused = false;
    bool done = false;
    unsigned long long startFrame = 0;
    std::function<void(float)> onUpdate;  // value tweens: the value; others: the eased fraction
    std::function<void()> onComplete;
};

// A handle to a started tween; harmless once the tween has ended.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}

    int id() const { return state_ ? state_->id : 0; }
    bool running() const { return state_ && !state_->done; }

    TweenHandle& setDelay(float seconds);
    TweenHandle& setEase(Ease ease);
    // `loops` times there and back, ending at the start; zero or negative: forever.
    TweenHandle& setLoopPingPong(int loops = -1);
    TweenHandle& setOnUpdate(std::function<void(float)> fn);
    TweenHandle& setOnComplete(std::function<void()> fn);
    TweenHandle& setIgnoreTimeScale(bool ignore);
    TweenHandle& pause();
    TweenHandle& resume();
    void cancel();

  private:
    std::shared_ptr<TweenState> state_;
};

// Steps every tween of one engine; added to the engine on first use. Start-up code should call
// tween::system(engine) once, so the system is never added while the engine is walking its
// systems (a first tween made from inside another system's update).
class TweenSystem : public EngineSystem {
  public:
    void update(Engine& engine) override;
    void sceneUnloading(Engine& engine) override;

    TweenHandle start(Engine& engine, Kind kind, GameObject* target, Vec3 from, Vec3 to,
                      float seconds);
    void cancel(const GameObject& target);
    void cancel(int id);
    void setPaused(int id, bool paused);
    bool isTweening(const GameObject& target) const;
    bool isTweening(int id) const;
    std::size_t count() const;

  private:
    void step(Engine& engine, TweenState& t);
    void apply(TweenState& t, float fraction);
    void takeStart(TweenState& t);

    std::vector<std::shared_ptr<TweenState>> tweens_;
    int nextId_ = 1;
};

TweenSystem& system(Engine& engine);

TweenHandle move(GameObject& object, Vec3 to, float seconds);
TweenHandle moveLocal(GameObject& object, Vec3 to, float seconds);
TweenHandle rotate(GameObject& object, Vec3 eulerTo, float seconds);
TweenHandle rotateLocal(GameObject& object, Vec3 eulerTo, float seconds);
TweenHandle scale(GameObject& object, Vec3 to, float seconds);
// Ramps a number; onUpdate sees each frame's value, the last being `to`.
TweenHandle value(float from, float to, float seconds, std::function<void(float)> onUpdate);
// The same, ending with `owner` instead of with the scene.
TweenHandle value(GameObject& owner, float from, float to, float seconds,
                  std::function<void(float)> onUpdate);

// Every tween on the object (and value tweens it owns); no completion callbacks run.
void cancel(GameObject& object);
void cancel(int id);
void pause(int id);
void resume(int id);
bool isTweening(GameObject& object);
bool isTweening(int id);

}  // namespace tween
}  // namespace canopy
