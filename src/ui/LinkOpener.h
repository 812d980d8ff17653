#pragma once
// Opening the configured web and store addresses (privacy policy, developer pages): the device's
// link opener of the engine layer.
#include "platform/links.h"

namespace canopy::ui {

using links::isOpenableLink;
using links::LinkHandler;
using links::openLink;
using links::setLinkHandler;

}  // namespace canopy::ui
