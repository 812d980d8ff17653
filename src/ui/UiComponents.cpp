/*
 * Ties C++ component types to the text names by which scene files refer to them. A single function
 * fills the registry it is handed, one type and name per call, and keeps no state of its own. It
 * has to run before a scene that uses these names is built, since the registry learns of them
 * here.
 */
#include "ui/UiComponents.h"

#include "platform/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/audio_source.h"
#include "platform/world/camera.h"
#include "ui/AssetsAnimProperties.h"
#include "ui/BillboardBar.h"
#include "ui/ButtonAction.h"
#include "ui/CashAndGold.h"
#include "ui/DownArrowEffect.h"
#include "ui/DropInMove.h"
#include "ui/EnableAnimation.h"
#include "ui/FootstepsAnimation.h"
#include "ui/GoldAnimation.h"
#include "ui/GridPaddingChecker.h"
#include "ui/KeptAsideNotice.h"
#include "ui/MainMenu.h"
#include "ui/MoveSimpleUIElement.h"
#include "ui/OffExpanding.h"
#include "ui/PickUpButtonHider.h"
#include "ui/PotMergeProbe.h"
#include "ui/Rotator.h"
#include "ui/SaveNotice.h"
#include "ui/ScreenResolutionHandler.h"
#include "ui/ShowHideEvents.h"
#include "ui/SoundManager.h"
#include "ui/SplashLoading.h"
#include "ui/TextInversion.h"
#include "ui/UIManager.h"
#include "ui/UiSoundCall.h"

namespace canopy {
// The string is the lasting contract, not the class name: a class can be renamed freely, while
// changing its string cuts off the scene files that still use it.
void registerUiGameComponents(ComponentRegistry& r) {
    r.add<SplashLoading>("SplashLoading");
    r.add<MainMenu>("MainMenu");
    r.add<UIManager>("UIManager");
    r.add<SoundManager>("SoundManager");
    // Case counts in these names: the type starts with a capital, the registered name does not.
    r.add<GoldAnimation>("goldAnimation");
    r.add<CashAndGold>("cashAndGold");
    r.add<ButtonAction>("buttonAction");
    r.add<UiSoundCall>("UiSoundCall");
    r.add<PickUpButtonHider>("hidepickupbtn");
    r.add<ScreenResolutionHandler>("ScreenResolutionHandler");
    r.add<GridPaddingChecker>("GridPaddingChecker");
    // Here the name shares nothing with its type, so searching the code for the class will not
    // lead to the scene entries; search for the string.
    r.add<PotMergeProbe>("wadichuss");
    r.add<AssetsAnimProperties>("AssetsAnimProperties");
    r.add<MoveSimpleUIElement>("MoveSimpleUIElement");
    r.add<EnableAnimation>("EnableAnimation");
    r.add<DropInMove>("Lerpner");
    r.add<OffExpanding>("OffExpanding");
    r.add<BillboardBar>("BillboardBar");
    r.add<TextInversion>("TextInversion");
    r.add<Rotator>("Rotator");
    r.add<SaveNotice>("SaveNotice");
    r.add<KeptAsideNotice>("KeptAsideNotice");
    r.add<DownArrowEffect>("DownArrowEffect");
    r.add<FootstepsAnimation>("footstepsAnimation");
    r.add<ShowHideEvents>("ShowHideEvents");
    r.add<OfferAnim>("OfferAnim");
}
}  // namespace canopy
