#pragma once
// The hint manager: the instruction line and the tutorial's texts. Hints themselves are not
// evaluated yet; the shop floor writes the tutorial lines and the serving flag.
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/singleton.h"

namespace canopy {

class Text;

class InstructionManeger : public Singleton<InstructionManeger> {
  public:
    std::vector<std::string> tutorial_Instruction;
    Ref<Text> instructionTextField;
    // True while the player is serving a customer.
    bool isCustomerserving = false;

    static void describe(Fields<InstructionManeger>& f) {
        f.field("tutorial_Instruction", &InstructionManeger::tutorial_Instruction)
            .field("instructionTextField", &InstructionManeger::instructionTextField)
            .field("isCustomerserving", &InstructionManeger::isCustomerserving);
    }
};

}  // namespace canopy
