#pragma once
// State a feature keeps beside a component it does not own: one value per live owner in each
// engine, made (value-initialised) on the first ask and dropped once its owner is gone. The state
// lives as long as its owner (a reloaded scene's controller starts afresh) while the owner's class
// never names the feature's type, so a scene class can bind just the scene and each feature keep
// its working state in its own folder:
//
//     struct PourState {
//         bool pouring = false;
//         static PourState& of(const UIManager& hud) { return stateBeside<PourState>(hud); }
//     };
//
// Main thread, or a worker inside a ServicesScope, as any EngineLocal.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/engine_local.h"
#include "platform/handle.h"

namespace canopy {

template <class T>
class StateBeside {
  public:
    T& of(const Component& owner) const {
        std::vector<Slot>& slots = slots_.value();
        std::erase_if(slots, [](const Slot& s) { return !s.owner; });
        for (Slot& s : slots)
            if (s.owner.get() == &owner) return *s.value;
        slots.push_back({Ref<const Component>(&owner), std::make_shared<T>()});
        return *slots.back().value;
    }

  private:
    struct Slot {
        Ref<const Component> owner;
        // Held apart from the list, so a reference stays good while other owners come and go.
        std::shared_ptr<T> value;
    };
    EngineLocal<std::vector<Slot>> slots_;
};

// The T kept beside `owner`, from the one list of T of the program.
template <class T>
T& stateBeside(const Component& owner) {
    static const StateBeside<T> states;
    return states.of(owner);
}

}  // namespace canopy
