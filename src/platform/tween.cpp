/*
 * Steps timed tweens once per frame and writes their eased values to objects or callbacks. start
 * creates a TweenState shared by the system's list and the returned TweenHandle, so calls on the
 * handle change the very state that step reads. update passes tweens from earlier frames to step,
 * which uses up the delay, takes the start value, advances the current leg and calls apply.
 * Finishing, cancelling or losing the target only sets done; update erases such tweens after its
 * pass. The free functions look up the engine's TweenSystem and forward to it.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"

namespace canopy::tween {

namespace {
// Frame deltas are floats summed in double; a leg whose time is this close to its end is over.
constexpr double kEndEpsilon = 1e-5;
// Bound on ping-pong legs crossed in one frame, for absurdly short legs.
constexpr int kMaxLegsPerStep = 10000;

// Four parabolas that meet at height 1, where t is 1/d, 2/d and 2.5/d, with low points at 0.75,
// 0.9375 and 0.984375 between the hits. At t = 1 the last gives 0.015625 + 0.984375 = 1, so the
// curve ends exactly on target.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float evaluate(Ease ease, float t) {
    constexpr float back = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InExpo:
            // Without the guard the curve would start at 2^-10, about 0.001, instead of 0; the
            // other exponential cases pin their ends for the same reason.
            return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::OutBack:
            // Goes past the target before settling: t = 0.5 gives about 1.088. InBack mirrors this
            // and dips to about -0.088 at the same t.
            return 1 + (back + 1) * std::pow(t - 1, 3.0f) + back * std::pow(t - 1, 2.0f);
        case Ease::InBack:
            return (back + 1) * t * t * t - back * t * t;
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::OutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    }
    // Reached only for a value outside the enum, which then runs as linear.
    return t;
}

// --- handle -------------------------------------------------------------------------------

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (state_) state_->delay = seconds > 0 ? seconds : 0;
    return *this;
}
TweenHandle& TweenHandle::setEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::setLoopPingPong(int loops) {
    // Each loop is one leg out and one back, so 3 loops make 6 legs and end at the start value. -1
    // never counts down to 0, because step lowers only positive counts.
    if (state_) state_->legsLeft = loops > 0 ? 2 * loops : -1;
    return *this;
}
TweenHandle& TweenHandle::setOnUpdate(std::function<void(float)> fn) {
    if (state_) state_->onUpdate = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::setOnComplete(std::function<void()> fn) {
    if (state_) state_->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::setIgnoreTimeScale(bool ignore) {
    if (state_) state_->ignoreTimeScale = ignore;
    return *this;
}
TweenHandle& TweenHandle::pause() {
    if (state_) state_->paused = true;
    return *this;
}
TweenHandle& TweenHandle::resume() {
    if (state_) state_->paused = false;
    return *this;
}
void TweenHandle::cancel() {
    // Only marks the tween, which makes this usable from a callback while update is walking the
    // list. onComplete does not run.
    if (state_) state_->done = true;
}

// --- system -------------------------------------------------------------------------------

TweenHandle TweenSystem::start(Engine& engine, Kind kind, GameObject* target, Vec3 from, Vec3 to,
                               float seconds) {
    auto s = std::make_shared<TweenState>();
    s->id = nextId_++;
    s->kind = kind;
    s->target = Ref<GameObject>(target);
    // Remembered apart from the reference, so step can tell a target that has been destroyed from
    // a tween that never had one.
    s->hasTarget = target != nullptr;
    s->from = from;
    s->to = to;
    // A value tween gets its start from the caller; the other kinds read it from the object in
    // takeStart.
    s->fromTaken = kind == Kind::Value;
    s->duration = seconds > 0 ? seconds : 0;
    s->startFrame = engine.clock().frameCount();
    tweens_.push_back(s);
    return TweenHandle(std::move(s));
}

void TweenSystem::update(Engine& engine) {
    const auto frame = engine.clock().frameCount();
    // Tweens started by callbacks join the list but wait for the next frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Held by a copy of the pointer and reached by index, because a callback may start a tween
        // and the growing vector may then move its elements.
        std::shared_ptr<TweenState> t = tweens_[i];
        if (!t->done && t->startFrame < frame) step(engine, *t);
    }
    // Erased only after the loop, so indices stay valid during it; this also collects tweens
    // cancelled by a later tween's callback.
    std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

void TweenSystem::sceneUnloading(Engine&) {
    for (auto& t : tweens_)
        if (!t->hasTarget) t->done = true;
}

void TweenSystem::takeStart(TweenState& t) {
    t.fromTaken = true;
    GameObject* o = t.target.get();
    if (!o) return;
    Transform& tr = o->transform();
    switch (t.kind) {
        case Kind::Move:
            t.from = tr.position();
            break;
        case Kind::MoveLocal:
            t.from = tr.localPosition();
            break;
        case Kind::Rotate:
        case Kind::RotateLocal:
            // The end angle is rewritten to suit the straight interpolation in apply: from 350 to
            // 10 becomes 350 to 370, a turn of 20 degrees instead of 340.
            t.from = t.kind == Kind::Rotate ? tr.eulerAngles() : tr.localEulerAngles();
            // The short way round on each axis.
            for (int a = 0; a < 3; ++a) t.to[a] = t.from[a] + deltaAngle(t.from[a], t.to[a]);
            break;
        case Kind::Scale:
            t.from = tr.localScale();
            break;
        case Kind::Value:
            break;
    }
}

void TweenSystem::apply(TweenState& t, float fraction) {
    const float e = evaluate(t.ease, fraction);
    // The eased fraction is not clamped, so Back and Elastic really carry the value beyond its
    // ends.
    const Vec3 v = t.from + (t.to - t.from) * e;
    if (t.kind != Kind::Value) {
        GameObject* o = t.target.get();
        // A target lost by now also skips the update callback.
        if (!o) return;
        Transform& tr = o->transform();
        switch (t.kind) {
            case Kind::Move:
                tr.setPosition(v);
                break;
            case Kind::MoveLocal:
                tr.setLocalPosition(v);
                break;
            case Kind::Rotate:
                tr.setEulerAngles(v);
                break;
            case Kind::RotateLocal:
                tr.setLocalEulerAngles(v);
                break;
            case Kind::Scale:
                tr.setLocalScale(v);
                break;
            case Kind::Value:
                break;
        }
    }
    if (t.onUpdate) t.onUpdate(t.kind == Kind::Value ? v.x : e);
}

void TweenSystem::step(Engine& engine, TweenState& t) {
    if (t.hasTarget) {
        GameObject* o = t.target.get();
        if (!o || o->isDestroying()) {
            t.done = true;
            return;
        }
    }
    if (t.paused) return;
    const Clock& clock = engine.clock();
    double dt = t.ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
    if (t.delay > 0) {
        // With a delay of 0.05 and frames of 0.02 the third frame leaves -0.01, so the tween
        // itself starts with 0.01 s of that frame.
        t.delay -= static_cast<float>(dt);
        if (t.delay > kEndEpsilon) return;
        // What is left of this frame runs the tween; a float crumb of it does not.
        dt = -t.delay > kEndEpsilon ? -static_cast<double>(t.delay) : 0.0;
        t.delay = 0;
    }
    if (!t.fromTaken) takeStart(t);

    auto finish = [&](float fraction) {
        apply(t, fraction);
        if (t.done) return;  // cancelled from its own update callback
        // Set before the completion callback, so the tween already reads as ended inside it. The
        // callback is moved to a local, which keeps it alive for the call even if it replaces the
        // stored one.
        t.done = true;
        if (auto fn = std::move(t.onComplete)) fn();
    };
    // Handled apart because the fraction below divides by the duration. Such a tween jumps to its
    // end value at once, whatever its leg count.
    if (t.duration <= 0) {
        finish(1);
        return;
    }
    t.elapsed += dt;
    int crossed = 0;
    // Time beyond the end of a leg carries into the next. With 0.5 s legs, 2 of them left and 0.51
    // s elapsed, one leg is counted off, 0.01 s remains and the direction flips, so the fraction
    // applied is 1 - 0.02 = 0.98.
    while (t.elapsed + kEndEpsilon >= t.duration) {
        if (t.legsLeft > 0) --t.legsLeft;
        if (t.legsLeft == 0) {
            // A single leg ends forward at 1; a ping-pong has an even number of legs and ends
            // backward at 0.
            finish(t.forward ? 1.0f : 0.0f);
            return;
        }
        // The epsilon can end a leg slightly early, which would otherwise leave a negative time.
        t.elapsed = std::max(0.0, t.elapsed - t.duration);
        t.forward = !t.forward;
        // Needed for an endless ping-pong whose duration is below the epsilon: its loop condition
        // holds even at elapsed 0 and would never let go.
        if (++crossed >= kMaxLegsPerStep) {
            t.elapsed = 0;
            break;
        }
    }
    const float f = static_cast<float>(t.elapsed / t.duration);
    // The way back feeds the mirrored fraction to the same ease, so it retraces the outward curve
    // in reverse.
    apply(t, t.forward ? f : 1 - f);
}

void TweenSystem::cancel(const GameObject& target) {
    for (auto& t : tweens_)
        if (t->hasTarget && t->target.get() == &target) t->done = true;
}

void TweenSystem::cancel(int id) {
    // Ids start at 1, so the 0 that an empty handle reports matches no tween.
    for (auto& t : tweens_)
        if (t->id == id) t->done = true;
}

void TweenSystem::setPaused(int id, bool paused) {
    for (auto& t : tweens_)
        if (t->id == id) t->paused = paused;
}

bool TweenSystem::isTweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->done && t->hasTarget && t->target.get() == &target;
    });
}

bool TweenSystem::isTweening(int id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->done && t->id == id; });
}

std::size_t TweenSystem::count() const {
    // Ended tweens stay in the list until the next sweep, so they are left out here.
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done; }));
}

// --- free functions -----------------------------------------------------------------------

TweenSystem& system(Engine& engine) {
    if (auto* s = engine.system<TweenSystem>()) return *s;
    return engine.addSystem<TweenSystem>();
}

namespace {
TweenHandle objectTween(GameObject& o, Kind kind, Vec3 to, float seconds) {
    Engine& e = o.engine();
    // The zero start is only a placeholder; takeStart replaces it once the delay is over.
    return system(e).start(e, kind, &o, Vec3{}, to, seconds);
}
}  // namespace

TweenHandle move(GameObject& o, Vec3 to, float s) {
    return objectTween(o, Kind::Move, to, s);
}
TweenHandle moveLocal(GameObject& o, Vec3 to, float s) {
    return objectTween(o, Kind::MoveLocal, to, s);
}
TweenHandle rotate(GameObject& o, Vec3 to, float s) {
    return objectTween(o, Kind::Rotate, to, s);
}
TweenHandle rotateLocal(GameObject& o, Vec3 to, float s) {
    return objectTween(o, Kind::RotateLocal, to, s);
}
TweenHandle scale(GameObject& o, Vec3 to, float s) {
    return objectTween(o, Kind::Scale, to, s);
}

TweenHandle value(float from, float to, float seconds, std::function<void(float)> onUpdate) {
    Engine& e = Engine::current();
    // The callback can be attached after start, since a new tween is not stepped before the next
    // frame.
    return system(e)
        .start(e, Kind::Value, nullptr, Vec3(from, 0, 0), Vec3(to, 0, 0), seconds)
        .setOnUpdate(std::move(onUpdate));
}

TweenHandle value(GameObject& owner, float from, float to, float seconds,
                  std::function<void(float)> onUpdate) {
    Engine& e = owner.engine();
    return system(e)
        .start(e, Kind::Value, &owner, Vec3(from, 0, 0), Vec3(to, 0, 0), seconds)
        .setOnUpdate(std::move(onUpdate));
}

void cancel(GameObject& o) {
    // Looks the system up without adding it: where none exists there is nothing to cancel.
    if (auto* s = o.engine().system<TweenSystem>()) s->cancel(o);
}

namespace {
TweenSystem* currentSystem() {
    // Each system numbers its own tweens, so the calls by id reach only the current engine's and
    // do nothing when there is no engine or system.
    Engine* e = Engine::currentOrNull();
    return e ? e->system<TweenSystem>() : nullptr;
}
}  // namespace

void cancel(int id) {
    if (auto* s = currentSystem()) s->cancel(id);
}
void pause(int id) {
    if (auto* s = currentSystem()) s->setPaused(id, true);
}
void resume(int id) {
    if (auto* s = currentSystem()) s->setPaused(id, false);
}
bool isTweening(GameObject& o) {
    auto* s = o.engine().system<TweenSystem>();
    return s && s->isTweening(o);
}
bool isTweening(int id) {
    auto* s = currentSystem();
    return s && s->isTweening(id);
}

}  // namespace canopy::tween
