#pragma once
// The camera a front end draws the world from: the main camera, else the one of lowest depth.
namespace canopy {

class Camera;

Camera* viewCamera();

}  // namespace canopy
