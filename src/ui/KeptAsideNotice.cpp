/*
 * Polls the version counter of the kept-aside copies and, when it changes, shows the names of
 * copies not yet told. Showing them marks them as told and restarts the display time; when that
 * runs out, the panel closes and the collected names are dropped.
 */
#include "ui/KeptAsideNotice.h"

#include "core/FileHandler.h"
#include "platform/engine.h"
#include "platform/kept_aside.h"

namespace canopy {
namespace {

// The search resumes after the inserted text, so a replacement that contains `from` is not
// expanded again. `from` must not be empty, or the loop would never end.
void replaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string KeptAsideNotice::messageFor(const std::string& names, const std::string& folder) const {
    std::string text = Template;
    replaceAll(text, "{files}", names);
    replaceAll(text, "{folder}", folder);
    return text;
}

void KeptAsideNotice::start() {
    showUntold();
}

void KeptAsideNotice::update() {
    if (keptaside::version() != seen_) showUntold();
    GameObject* panel = Panel.get();
    if (!panel || !panel->activeSelf()) return;
    // Unscaled time accumulates only while the panel is active.
    shownFor_ += engine().clock().unscaledDeltaTime();
    if (shownFor_ >= ShowSeconds) {
        panel->setActive(false);
        shownNames_.clear();
    }
}

void KeptAsideNotice::showUntold() {
    // Read before the list, so a later change of version triggers another pass.
    seen_ = keptaside::version();
    const auto copies = keptaside::untold();
    if (copies.empty()) return;
    keptaside::markTold();
    // Copies kept while the notice is up join the ones it shows.
    for (const auto& copy : copies) {
        if (!shownNames_.empty()) shownNames_ += Separator;
        shownNames_ += copy.filename().string();
    }
    // The folder comes from the last copy; a bare file name falls back to the data folder.
    const std::string folder = copies.back().has_parent_path()
                                   ? copies.back().parent_path().string()
                                   : FileHandler::GetDataFolder().string();
    if (Text* t = Message.get()) t->SetText(messageFor(shownNames_, folder));
    if (GameObject* p = Panel.get()) p->setActive(true);
    shownFor_ = 0;
}

void KeptAsideNotice::describe(Fields<KeptAsideNotice>& f) {
    f.field("Panel", &KeptAsideNotice::Panel)
        .field("Message", &KeptAsideNotice::Message)
        .field("Template", &KeptAsideNotice::Template)
        .field("Separator", &KeptAsideNotice::Separator)
        .field("ShowSeconds", &KeptAsideNotice::ShowSeconds);
}

}  // namespace canopy
