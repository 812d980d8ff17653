#pragma once
// Base of the managers reached from anywhere. Instance() looks up the first live object of the
// type, caches it, and looks it up again once the cached one has been destroyed. Nothing
// registers itself.
#include "platform/component.h"
#include "platform/engine.h"

namespace canopy {

template <class T>
class Singleton : public Component {
  public:
    static T* Instance() {
        if (!instance_.get()) {
            Engine* e = Engine::currentOrNull();
            instance_ = e ? e->findObjectOfType<T>() : nullptr;
        }
        return instance_.get();
    }

  private:
    static inline Ref<T> instance_;
};

}  // namespace canopy
