#pragma once
// Base of the managers reached from anywhere. Instance() looks up the first live object of the
// type in the current engine, caches it for that engine, and looks it up again once the cached
// one has been destroyed. Nothing registers itself; a new engine starts with no cached object.
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/engine_local.h"

namespace canopy {

template <class T>
class Singleton : public Component {
  public:
    static T* Instance() {
        Engine* e = Engine::currentOrNull();
        if (!e) return nullptr;
        Ref<T>& cached = instance_.in(e->services());
        if (!cached.get()) cached = e->findObjectOfType<T>();
        return cached.get();
    }

  private:
    static inline EngineLocal<Ref<T>> instance_;
};

}  // namespace canopy
