#pragma once
// Components that want to hear about trigger contacts inherit this beside Component. The physics
// system calls every listener on both objects of a pair, with the other object's collider; the
// receiver filters by tag itself (`other.gameObject().tag()`). Listeners are called whether they
// are enabled or not, as long as they are not being destroyed.
namespace canopy {

class BoxCollider;

class TriggerListener {
  public:
    virtual ~TriggerListener() = default;
    virtual void onTriggerEnter(BoxCollider& /*other*/) {}
    virtual void onTriggerStay(BoxCollider& /*other*/) {}
    virtual void onTriggerExit(BoxCollider& /*other*/) {}
};

}  // namespace canopy
