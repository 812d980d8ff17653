#pragma once
// A parameterless event with a listener list. Scene files bind listeners to operations by name.
#include <functional>
#include <utility>
#include <vector>

namespace canopy {

class GameEvent {
  public:
    int addListener(std::function<void()> fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    // Listeners added or removed while invoking take effect from the next invoke.
    void invoke() const {
        auto snapshot = listeners_;
        for (auto& e : snapshot)
            if (e.fn) e.fn();
    }
    std::size_t listenerCount() const { return listeners_.size(); }

  private:
    struct Entry {
        int id;
        std::function<void()> fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace canopy
