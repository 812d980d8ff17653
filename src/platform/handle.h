#pragma once
// Non-owning handles to scene objects and components. The engine frees an object at the end of
// the frame it was destroyed in; from then on every handle to it reads as empty, never dangling.
#include <memory>

namespace canopy {

// Shared between a live thing and its handles; the thing clears it when it is freed.
struct Lifeline {
    bool alive = true;
};

class Tracked {
  public:
    Tracked() : life_(std::make_shared<Lifeline>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { life_->alive = false; }
    const std::shared_ptr<Lifeline>& lifeline() const { return life_; }

  private:
    std::shared_ptr<Lifeline> life_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->lifeline() : nullptr) {}
    Ref(T& p) : Ref(&p) {}
    template <class U>
    Ref(const Ref<U>& other)
        : ptr_(other.get()), life_(other.get() ? other.get()->lifeline() : nullptr) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifeline> life_;
};

}  // namespace canopy
