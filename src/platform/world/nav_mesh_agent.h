#pragma once
// Walks its object over the scene's walkable mesh. While enabled it is an agent of the crowd,
// placed where its transform stands; moving the transform by code warps it. Disabling drops its
// path. Arrival, as the game checks it: !pathPending() && remainingDistance() < some margin.
#include <limits>

#include "platform/component.h"
#include "platform/navigation.h"
#include "platform/reflect.h"

namespace canopy {

class NavigationSystem;

class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;           // metres per second
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;  // stops this far short of the destination
    bool autoBraking = true;        // slow down at the destination (off for points walked through)
    float radius = 0.3f;
    float height = 1.8f;
    float baseOffset = 0.0f;  // the object stands this high above the mesh
    bool updateRotation = true;

    // False when disabled or when the point is not near the walkable mesh.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasGoal_; }
    // The path to a new destination has not been searched yet.
    bool pathPending() const;
    // Along the path; infinity without a destination or while not on the mesh.
    float remainingDistance() const;
    // remainingDistance() < d, cheaply while the agent is far from its goal.
    bool remainingDistanceBelow(float d) const;
    Vec3 velocity() const;
    bool isStopped() const { return stopped_; }
    // Holds the agent where it is (the destination is kept); false goes on.
    void setIsStopped(bool stop);
    void ResetPath();
    // Moves the agent (and its object) to the walkable point nearest `position`.
    bool Warp(Vec3 position);
    bool isOnNavMesh() const { return crowdId_ >= 0; }

    static void describe(Fields<NavMeshAgent>& f) {
        f.field("speed", &NavMeshAgent::speed)
            .field("angularSpeed", &NavMeshAgent::angularSpeed)
            .field("acceleration", &NavMeshAgent::acceleration)
            .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
            .field("autoBraking", &NavMeshAgent::autoBraking)
            .field("radius", &NavMeshAgent::radius)
            .field("height", &NavMeshAgent::height)
            .field("baseOffset", &NavMeshAgent::baseOffset)
            .field("updateRotation", &NavMeshAgent::updateRotation)
            .op("ResetPath", &NavMeshAgent::ResetPath)
            .op("setIsStopped", &NavMeshAgent::setIsStopped);
    }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class NavigationSystem;
    AgentParams params() const { return {radius, height, speed, acceleration}; }
    // Joins the system's crowd if there is one and it is not in it yet.
    void attach(NavCrowd& crowd);
    void detached() { crowdId_ = -1; }
    // After each crowd step: applies stopping distance, then moves the transform.
    void afterStep(NavCrowd& crowd, float dt);
    // Before each crowd step: follows code that moved the transform and changed settings.
    void beforeStep(NavCrowd& crowd);

    int crowdId_ = -1;
    Vec3 destination_{0, 0, 0};
    bool hasGoal_ = false;
    bool goalSent_ = false;  // the destination has been handed to the crowd
    bool stopped_ = false;
    bool atStoppingDistance_ = false;
    float heldRemaining_ = std::numeric_limits<float>::infinity();
    Vec3 written_{0, 0, 0};  // where this agent last put its transform
    AgentParams sentParams_{};
    bool sentBraking_ = true;
};

}  // namespace canopy
