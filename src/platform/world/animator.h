#pragma once
// Animation stand-in: keeps the parameters the game sets (triggers, bools, reals, integers) and
// the state it asked to play, so game logic and tests can read them back. Nothing is animated.
// A trigger stays set until it is reset or consumed by whoever plays the animation.
#include <map>
#include <set>
#include <string>

#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class Animator : public Component {
  public:
    std::string controller;    // name of the animation set, for a renderer that has one
    std::string defaultState;  // the state it starts in
    float speed = 1.0f;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    // Set and not consumed yet.
    bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    // Takes a set trigger away; true if it was set.
    bool consumeTrigger(const std::string& name) { return triggers_.erase(name) > 0; }
    // How often the trigger was fired since the start.
    int triggerCount(const std::string& name) const;

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;

    void Play(const std::string& state) {
        state_ = state;
        ++plays_;
    }
    const std::string& currentState() const { return state_; }
    int playCount() const { return plays_; }

    static void describe(Fields<Animator>& f) {
        f.field("controller", &Animator::controller)
            .field("defaultState", &Animator::defaultState)
            .field("speed", &Animator::speed)
            .op("SetTrigger", &Animator::SetTrigger)
            .op("ResetTrigger", &Animator::ResetTrigger)
            .op("Play", &Animator::Play);
    }

  protected:
    void awake() override {
        if (state_.empty()) state_ = defaultState;
    }

  private:
    std::set<std::string> triggers_;
    std::map<std::string, int> triggerCounts_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::string state_;
    int plays_ = 0;
};

}  // namespace canopy
