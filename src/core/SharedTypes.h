#pragma once
// Kinds shared by the shop floor, the grow room and the HUD.
namespace canopy {

enum class customerType { CC = 0, RC = 1, PC = 2, VC = 3, UC = 4, NCC = 5 };
enum class customerState {
    walkIn = 0,
    randomWalk = 1,
    orderWait = 2,
    OrderFinished = 3,
    walkOut = 4,
    orderServing = 5
};
enum class PurchaseType { Weed = 0, Joint = 1, Accessory = 2 };
enum class Gender { Male = 0, Female = 1 };
enum class DoorState { Close = 0, Open = 1 };
enum class AnimationSound { Gold = 0, cash = 1, energy = 2 };

}  // namespace canopy
