/*
 * Records fired triggers and reads parameters back; a name never set reads as zero or false, and
 * looking it up adds no entry.
 */
#include "platform/world/animator.h"

namespace canopy {

void Animator::SetTrigger(const std::string& name) {
    triggers_.insert(name);
    // Firing twice before a consume leaves one pending trigger but adds 2 here.
    ++triggerCounts_[name];
}

int Animator::triggerCount(const std::string& name) const {
    auto it = triggerCounts_.find(name);
    return it == triggerCounts_.end() ? 0 : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

}  // namespace canopy
