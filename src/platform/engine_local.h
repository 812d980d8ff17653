#pragma once
// A value each engine has its own copy of: what would otherwise be a static (a count shared by
// every instance of a component, a flag the whole game reads, a singleton's cached object) but
// must start afresh with every engine. Declared like the static it replaces,
//
//     static inline EngineLocal<int> LerpEndBy{0};
//
// it reads and writes the value of the engine code is working for (Services::current()); each
// engine's copy starts as the initial value given here. Main thread, or a worker inside a
// ServicesScope.
#include <cstddef>
#include <ostream>
#include <utility>

#include "platform/services.h"

namespace canopy {

template <class T>
class EngineLocal {
  public:
    EngineLocal() : EngineLocal(T{}) {}
    explicit EngineLocal(T initial)
        : initial_(std::move(initial)), slot_(Services::newLocalSlot()) {}
    EngineLocal(const EngineLocal&) = delete;
    EngineLocal& operator=(const EngineLocal&) = delete;

    T& value() const { return in(Services::current()); }
    // The value of a given engine's services.
    T& in(Services& services) const { return services.local<T>(slot_, initial_); }
    T& operator*() const { return value(); }
    T* operator->() const { return &value(); }
    operator T&() const { return value(); }

    template <class U>
    EngineLocal& operator=(U&& v) {
        value() = std::forward<U>(v);
        return *this;
    }
    template <class U>
    EngineLocal& operator+=(const U& v) {
        value() += v;
        return *this;
    }
    template <class U>
    EngineLocal& operator-=(const U& v) {
        value() -= v;
        return *this;
    }
    T& operator++() { return ++value(); }
    T operator++(int) { return value()++; }
    T& operator--() { return --value(); }
    T operator--(int) { return value()--; }

    template <class U>
    friend bool operator==(const EngineLocal& a, const U& b) {
        return a.value() == b;
    }
    friend std::ostream& operator<<(std::ostream& os, const EngineLocal& v) {
        return os << v.value();
    }

  private:
    const T initial_;
    const std::size_t slot_;
};

}  // namespace canopy
