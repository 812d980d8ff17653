/*
 * Turns a player's intentions into script lines for the ScriptRunner, and reads the scene graph to
 * decide what that player could see or press. The actions end in line(), which clears running_ at
 * the first line that fails or stops the runner, so that later actions do nothing and return
 * false. The button queries share one cache of paths and hit tests, which freshEyes() drops once a
 * line has run or a frame has passed. face() and walkToPoint() work in a loop: measure the camera,
 * issue a turn or a move, measure again.
 */
#include "autoplay/player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "ads/VeltrixAdManager.h"
#include "game/game_host.h"
#include "game/script_runner.h"
#include "game/sim_access.h"
#include "platform/ads/ad_provider.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_input.h"
#include "platform/world/first_person_controller.h"

namespace canopy::autoplay {
namespace {

// Degrees in a radian: atan2 and asin answer in radians, while the turn line takes degrees.
constexpr double kDegrees = 57.29577951308232;

std::string decimal(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

std::string quoted(const std::string& path) {
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

// Wraps an angle into -180..180 degrees.
double wrapped(double degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    // For example 350 comes out as -10, so a turn goes the short way round.
    return degrees;
}

// Walks depth first, a parent before its children, and appends to both lists together so that they
// stay in step. An inactive or dying object cuts off its whole subtree.
void collect(GameObject& o, const std::string& prefix, std::vector<GameObject*>& out,
             std::vector<std::string>& paths) {
    if (!o.activeInHierarchy() || o.isDestroying()) return;
    const std::string path = prefix.empty() ? o.name() : prefix + "/" + o.name();
    if (o.getComponent<Button>() && o.getComponent<RectTransform>()) {
        out.push_back(&o);
        paths.push_back(path);
    }
    for (const auto& child : o.children()) collect(*child, path, out, paths);
}

// The ray often meets a child of the button, such as its label, so the walk goes up the parents
// from the hit. No hit at all gives false.
bool covers(const GameObject& object, const Graphic* hit) {
    for (const GameObject* at = hit ? &hit->gameObject() : nullptr; at; at = at->parent())
        if (at == &object) return true;
    return false;
}

}  // namespace

Player::Player(GameHost& host, sim::ScriptRunner& runner, std::uint64_t seed)
    : host_(host), runner_(runner), rng_(seed) {}

// The result says whether the player may go on: a line that returned kExitOk still gives false if
// the runner has stopped.
bool Player::line(const std::string& text) {
    if (!running_) return false;
    ++lines_;
    const int code = runner_.runLine(text);
    if (code != sim::kExitOk || runner_.stopped()) running_ = false;
    return running_;
}

bool Player::wait(double seconds) {
    return line("wait " + decimal(seconds));
}

bool Player::tap() {
    return line("tap");
}

bool Player::hold(double seconds) {
    return line("hold " + decimal(seconds));
}

bool Player::move(double x, double z, double seconds) {
    return line("move " + decimal(x) + " " + decimal(z) + " " + decimal(seconds));
}

// False can mean that there is no camera, that the line ended the session, or only that the view
// did not move. In the last case running_ is still true and the caller may try something else.
bool Player::turn(double yawDegrees, double pitchDegrees) {
    GameObject* cam = camera();
    if (!cam) return false;
    const Vec3 before = cam->transform().forward();
    if (!line("turn " + decimal(yawDegrees) + " " + decimal(pitchDegrees))) return false;
    // The frame may have built the scene again (a level up): look for the camera anew.
    cam = camera();
    if (!cam) return false;
    const Vec3 after = cam->transform().forward();
    // Half a degree swings a level view's unit forward vector by about 0.0087, far above the 1e-4
    // below, so a smaller change means the view stood still. Requests of half a degree or less on
    // both axes are not judged.
    const bool asked = std::fabs(yawDegrees) > 0.5 || std::fabs(pitchDegrees) > 0.5;
    if (asked && length(after - before) < 1e-4f) {
        ++stuckTurns_;
        return false;
    }
    return true;
}

// A button that cannot be hit costs no script line and no frame, so callers can use press() as a
// condition.
bool Player::press(const std::string& path) {
    if (!tappable(path)) return false;
    return line("press " + quoted(path));
}

void Player::trace(const std::string& what) const {
    if (!std::getenv("CANOPY_AUTOPLAY_TRACE")) return;
    const Vec3 at = eye();
    std::printf("@%llu autoplay trace: %s (at %.2f, %.2f)\n",
                static_cast<unsigned long long>(host_.engine().clock().frameCount()), what.c_str(),
                double(at.x), double(at.z));
    std::string buttons;
    for (const auto& b : tappableButtons()) buttons += " " + b;
    auto* fps = host_.engine().findObjectOfType<FirstPersonController>(true);
    std::printf("  controller %s, buttons:%s\n", fps && fps->isActiveAndEnabled() ? "on" : "off",
                buttons.c_str());
    std::fflush(stdout);
}

bool Player::environment(const std::string& text) {
    return line(text);
}

// While one of these formats shows, looksTappable() refuses every button of the game. Without a
// manager there is no ad to wait for.
bool Player::adOnScreen() const {
    const VeltrixAdManager* w = VeltrixAdManager::Instance();
    if (!w) return false;
    for (auto f : {ads::AdFormat::Interstitial, ads::AdFormat::Rewarded,
                   ads::AdFormat::RewardedInterstitial, ads::AdFormat::AppOpen})
        if (w->isShowing(f)) return true;
    return false;
}

// An inactive object is still returned, so callers check activeInHierarchy() themselves.
GameObject* Player::object(const std::string& path) const {
    GameObject* o = host_.engine().find(path);
    return o && !o->isDestroying() ? o : nullptr;
}

GameObject* Player::camera() const {
    std::function<GameObject*(GameObject&)> find = [&](GameObject& o) -> GameObject* {
        if (!o.activeInHierarchy()) return nullptr;
        if (o.compareTag("MainCamera")) return &o;
        for (const auto& c : o.children())
            if (GameObject* f = find(*c)) return f;
        return nullptr;
    };
    for (GameObject* root : host_.engine().roots())
        if (GameObject* f = find(*root)) return f;
    return nullptr;
}

Vec3 Player::eye() const {
    GameObject* cam = camera();
    return cam ? cam->transform().position() : Vec3(0);
}

int Player::scene() const {
    return host_.engine().activeSceneIndex();
}

double Player::playedSeconds() const {
    // Frames, not game time: a pause stops game time, not the player's session.
    return double(host_.engine().clock().frameCount()) * GameHost::kHeadlessDelta;
}

bool Player::face(const std::string& path, double pitchOffset) {
    auto at = seen(path);
    if (!at) return false;
    // Two rounds: the first turns most of the way, the second takes up what the look's limits
    // and the body's turn left. Each frame may build the scene again: the camera is looked up
    // each time.
    for (int round = 0; round < 2; ++round) {
        GameObject* cam = camera();
        if (!cam) return false;
        // The target's position was read once, before the first turn; only the camera is measured
        // again in each round.
        const Vec3 d = *at - cam->transform().position();
        const double flat = std::sqrt(double(d.x) * d.x + double(d.z) * d.z);
        const Vec3 f = cam->transform().forward();
        // Yaw is 0 along +z and grows towards +x; pitch is positive downwards. A target at d = (3,
        // -3, 0) wants yaw 90 and pitch 45, and a positive pitchOffset aims below it.
        const double yawNow = std::atan2(f.x, f.z) * kDegrees;
        const double pitchNow = -std::asin(std::clamp(double(f.y), -1.0, 1.0)) * kDegrees;
        const double yawWant = std::atan2(d.x, d.z) * kDegrees;
        const double pitchWant = -std::atan2(double(d.y), flat) * kDegrees + pitchOffset;
        const double dy = wrapped(yawWant - yawNow), dp = pitchWant - pitchNow;
        // Close enough is what a player settles for (and all a locked view allows).
        if (std::fabs(dy) < 2 && std::fabs(dp) < 2) return true;
        if (!turn(dy, dp)) return false;
    }
    // Both turns went through, but what is left after the second is not measured.
    return true;
}

bool Player::walkTo(const std::string& path, double distance, double maxSeconds) {
    auto at = seen(path);
    return at && walkToPoint(*at, distance, maxSeconds);
}

// Distance is measured on the ground plane, ignoring height. Only forward steps count towards
// maxSeconds; turns and sidesteps do not.
bool Player::walkToPoint(Vec3 target, double distance, double maxSeconds) {
    double spent = 0;
    int stalls = 0;
    while (running_ && spent < maxSeconds) {
        GameObject* cam = camera();
        if (!cam) return false;
        const Vec3 here = cam->transform().position();
        const double dx = target.x - here.x, dz = target.z - here.z;
        const double left = std::sqrt(dx * dx + dz * dz);
        if (left <= distance) return true;
        const Vec3 f = cam->transform().forward();
        const double yawNow = std::atan2(f.x, f.z) * kDegrees;
        const double pitchNow = -std::asin(std::clamp(double(f.y), -1.0, 1.0)) * kDegrees;
        // A turn towards the target also levels the view, by undoing the current pitch.
        const double dy = wrapped(std::atan2(dx, dz) * kDegrees - yawNow);
        if (std::fabs(dy) > 2 && !turn(dy, -pitchNow)) {
            // The view is locked (a camera flight, a cut): give it a moment before trying again.
            wait(0.5);
            return false;
        }
        // About a quarter of a second at a time, slower near the end.
        const double step = std::min(0.25, left / 2.5);
        // With 0.5 left to go the step is 0.2 s; from 0.625 upwards it is the full 0.25 s.
        if (!move(0, 1, step)) return false;
        spent += step;
        cam = camera();
        if (!cam) return false;
        const Vec3 now = cam->transform().position();
        // Progress does not reset stalls: the first four of a walk each get a sidestep, the fifth
        // gives up.
        if (length(Vec3(now.x - here.x, 0, now.z - here.z)) < 0.02f) {
            // Held by a wall or a walk area: a sidestep, then try again.
            if (++stalls > 4) return false;
            if (!move(pick(2) ? 1 : -1, 0, 0.3)) return false;
        }
    }
    return false;
}

// Active is enough here, even behind another panel; tappable() is the test for being covered.
bool Player::shown(const std::string& path) const {
    GameObject* o = object(path);
    return o && o->activeInHierarchy();
}

void Player::freshEyes() const {
    // What is on screen changes only through a command or a frame: until one runs, what was seen
    // holds, and a persona asking again (each button of a strip, each stretch of a round) costs
    // no new ray cast.
    const std::uint64_t frame = host_.engine().clock().frameCount();
    // Both counters are compared because a line need not advance a frame, and lines given straight
    // to the runner are not counted in lines_.
    if (frame == seenFrame_ && lines_ == seenLines_) return;
    seenFrame_ = frame;
    seenLines_ = lines_;
    seenTappable_.clear();
    seenButtons_.reset();
    seenButtonPaths_.reset();
}

bool Player::tappable(const std::string& path) const {
    freshEyes();
    if (auto at = seenTappable_.find(path); at != seenTappable_.end()) return at->second;
    const bool can = looksTappable(path);
    seenTappable_.emplace(path, can);
    return can;
}

// The cheap checks come first and the ray last. Only the button's centre is tested, so one covered
// there is refused even if its edges are free.
bool Player::looksTappable(const std::string& path) const {
    if (adOnScreen()) return false;
    GameObject* o = object(path);
    if (!o || !o->activeInHierarchy()) return false;
    auto* button = o->getComponent<Button>();
    auto* rt = o->getComponent<RectTransform>();
    if (!button || !rt || !button->isInteractable() || !button->isActiveAndEnabled()) return false;
    UiInput hit(host_.engine());
    return covers(*o, hit.raycast(rt->screenRect().center()));
}

// The reference holds only until freshEyes() next drops the cache, so a filter given to the
// queries below must only read and never run a line.
const std::vector<std::string>& Player::buttonPaths() const {
    freshEyes();
    if (!seenButtonPaths_) {
        std::vector<GameObject*> objects;
        // Created before the search, so that a screen without buttons is remembered as an empty
        // list and not searched again.
        seenButtonPaths_.emplace();
        for (GameObject* root : host_.engine().roots())
            if (root->getComponent<RectTransform>()) collect(*root, "", objects, *seenButtonPaths_);
    }
    return *seenButtonPaths_;
}

// Returns a copy, which a persona may thin out and keep while it presses.
std::vector<std::string> Player::tappableButtons() const {
    freshEyes();
    if (!seenButtons_) {
        std::vector<std::string> buttons;
        for (const auto& p : buttonPaths())
            if (tappable(p)) buttons.push_back(p);
        seenButtons_ = std::move(buttons);
    }
    return *seenButtons_;
}

std::vector<std::string> Player::tappableButtons(
    const std::function<bool(const std::string&)>& among) const {
    // A hit test is a ray through the whole canvas: only the buttons asked about get one.
    std::vector<std::string> out;
    for (const auto& p : buttonPaths())
        if (among(p) && tappable(p)) out.push_back(p);
    return out;
}

// Stops at the first match in tree order, so later buttons cost no ray. buyUpgrades() thus gets
// the first card it can afford, not the dearest.
std::optional<std::string> Player::firstTappable(
    const std::function<bool(const std::string&)>& among) const {
    for (const auto& p : buttonPaths())
        if (among(p) && tappable(p)) return p;
    return std::nullopt;
}

std::string Player::text(const std::string& path) const {
    GameObject* o = object(path);
    if (!o || !o->activeInHierarchy()) return {};
    return sim::textOf(*o).value_or("");
}

// Reads the first whole number in the text, skipping what precedes it and the commas inside it:
// "$1,250.75" builds 1, 12, 125, 1250 and ends at the point. Missing text or no digits gives 0,
// which is why buyUpgrades() asks for a price above 0.
long Player::number(const std::string& path) const {
    long v = 0;
    bool any = false;
    for (char c : text(path)) {
        if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            any = true;
        } else if (any && c != ',') {
            break;
        }
    }
    return v;
}

// Means active in the scene, with no test for a clear line of sight. The position is a copy, so it
// outlives a rebuilt scene.
std::optional<Vec3> Player::seen(const std::string& path) const {
    GameObject* o = object(path);
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    return o->transform().position();
}

}  // namespace canopy::autoplay
