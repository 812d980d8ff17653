/*
 * Keeps a notice in step with the save status. Each update compares the status version with the
 * one last drawn and redraws only when they differ. A redraw records that version, takes the text
 * from messageNow and shows the panel only if the text is not empty.
 */
#include "ui/SaveNotice.h"

#include "platform/game_object.h"
#include "platform/save_status.h"
#include "platform/ui/text.h"

namespace canopy {

std::string SaveNotice::messageNow() const {
    switch (saveStatus().problem()) {
        case SaveProblem::None:
            // No prefix here: any text at all would keep the panel visible.
            return {};
        case SaveProblem::DiskFull:
            return Prefix + DiskFullReason;
        case SaveProblem::ReadOnly:
            return Prefix + ReadOnlyReason;
        case SaveProblem::WriteError:
            return Prefix + WriteErrorReason;
    }
    return {};
}

// Draws without comparing versions, so the panel is right whatever state the scene left it in.
void SaveNotice::start() {
    redraw();
}

void SaveNotice::update() {
    if (saveStatus().version() != shown_) redraw();
}

void SaveNotice::redraw() {
    shown_ = saveStatus().version();
    const std::string text = messageNow();
    if (Text* t = Message.get()) t->SetText(text);
    if (GameObject* p = Panel.get()) p->setActive(!text.empty());
}

void SaveNotice::describe(Fields<SaveNotice>& f) {
    f.field("Panel", &SaveNotice::Panel)
        .field("Message", &SaveNotice::Message)
        .field("Prefix", &SaveNotice::Prefix)
        .field("DiskFullReason", &SaveNotice::DiskFullReason)
        .field("ReadOnlyReason", &SaveNotice::ReadOnlyReason)
        .field("WriteErrorReason", &SaveNotice::WriteErrorReason);
}

}  // namespace canopy
