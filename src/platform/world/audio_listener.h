#pragma once
// The ear of the scene. Its statics are the global listener state: master volume (0..1) and a
// pause of every audio source that does not ignore it. Writes take effect on the next frame, or
// at once for a source that starts playing.
#include "platform/component.h"
#include "platform/engine_local.h"
#include "platform/reflect.h"

namespace canopy {

class AudioListener : public Component {
  public:
    static inline EngineLocal<float> volume{1.0f};
    static inline EngineLocal<bool> pause{false};

    static void describe(Fields<AudioListener>&) {}
};

}  // namespace canopy
