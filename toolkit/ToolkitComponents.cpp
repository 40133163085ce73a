/*
 * Binds names to the toolkit's types and their members in the engine's registries. One function
 * covers components and the plain records nested in them, the other the asset kind. Each chained
 * call pairs a string with a pointer to a member, so the name used for the data and the C++ member
 * are tied together only here. A member left out of a chain has no name in the registry through
 * these calls.
 */
#include "toolkit/ToolkitComponents.h"

#include "engine/data/AssetRegistry.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "toolkit/Animations/AnimationCurves.h"
#include "toolkit/Animations/ButtonPunchScale.h"
#include "toolkit/CurrencyTravelEffectManager/CurrencyTravelEffect.h"
#include "toolkit/CurrencyTravelEffectManager/CurrencyTravelStarters.h"
#include "toolkit/Helpers/UI/UIScaleCanvasScalerByScreenSize.h"
#include "toolkit/Popups/PopUpAnimated.h"
#include "toolkit/Popups/PopupExample.h"
#include "toolkit/Popups/PopupManager.h"
#include "toolkit/UI/UiScaleItemByScreenSize.h"
#include "toolkit/Utility/Misc/CountdownTimer.h"

namespace QuillPackage {

void RegisterToolkitComponents(engine::ComponentRegistry& r) {
    using Helpers::UI::ScaleReference;
    using Helpers::UI::UIScaleCanvasScalerByScreenSize;
    using UI::ItemScaleReference;
    using UI::UiScaleItemByScreenSize;
    using Utility::Misc::CountdownTimer;

    // A record rather than a component: it is the element type of the canvas scaler's
    // `scaleRefences` list. Both values are registered as required, because a threshold and its
    // scale only make sense as a pair.
    r.RegisterRecord<ScaleReference>("ScaleReference")
        .Required("aspectRatio", &ScaleReference::aspectRatio)
        .Required("scale", &ScaleReference::scale);
    // Only the ratio and scale are required here; the position and padding members are registered
    // as ordinary fields.
    r.RegisterRecord<ItemScaleReference>("ItemScaleReference")
        .Required("aspectRatio", &ItemScaleReference::aspectRatio)
        .Required("scale", &ItemScaleReference::scale)
        .Field("updatePositionAswell", &ItemScaleReference::updatePositionAswell)
        .Field("localPosForThisScale", &ItemScaleReference::localPosForThisScale)
        .Field("topPadding", &ItemScaleReference::topPadding);

    r.Register<CountdownTimer>("CountdownTimer").Field("timerRunning", &CountdownTimer::timerRunning);
    // The string repeats the member's spelling, but the compiler does not check one against the
    // other. Renaming the member alone leaves the registered name as it is, while editing the
    // string changes the name the registry knows.
    r.Register<UIScaleCanvasScalerByScreenSize>("UIScaleCanvasScalerByScreenSize")
        .Field("scaleRefences", &UIScaleCanvasScalerByScreenSize::scaleRefences)
        .Field("canvasScaler", &UIScaleCanvasScalerByScreenSize::canvasScaler);
    r.Register<UiScaleItemByScreenSize>("UiScaleItemByScreenSize")
        .Field("scaleRefences", &UiScaleItemByScreenSize::scaleRefences);

    // [SECTION] animations
    using Animations::ButtonPunchScale;
    r.Register<ButtonPunchScale>("ButtonPunchScale")
        .Field("animationCurves", &ButtonPunchScale::animationCurves)
        .Field("punchScaleThis", &ButtonPunchScale::punchScaleThis)
        .Field("punchAmount", &ButtonPunchScale::punchAmount);

    // [SECTION] currency travel effect
    namespace travel = CurrencyTravelEffectManager;
    r.Register<travel::CurrencyTravelEffectManager>("CurrencyTravelEffectManager")
        .Field("effectReferenceList", &travel::CurrencyTravelEffectManager::effectReferenceList);
    // Registered by name alone, with no fields.
    r.Register<travel::CurrencyTravelEffectOb>("CurrencyTravelEffectOb");
    using travel::CurrencyTravelEffectConfig;
    // One record serves both starters below, each of which holds it in a member named `config`.
    // The start position is not among the names, and the starters fill it in when SendFx runs.
    r.RegisterRecord<CurrencyTravelEffectConfig>("CurrencyTravelEffectConfig")
        .Field("target", &CurrencyTravelEffectConfig::target)
        .Field("parent", &CurrencyTravelEffectConfig::parent)
        .Field("targetCanvas", &CurrencyTravelEffectConfig::targetCanvas)
        .Field("create", &CurrencyTravelEffectConfig::create)
        .Field("follow", &CurrencyTravelEffectConfig::follow)
        .Field("tangente", &CurrencyTravelEffectConfig::tangente)
        .Field("objectIndex", &CurrencyTravelEffectConfig::objectIndex)
        .Field("effectCount", &CurrencyTravelEffectConfig::effectCount)
        .Field("minDelayTime", &CurrencyTravelEffectConfig::minDelayTime)
        .Field("maxDelayTime", &CurrencyTravelEffectConfig::maxDelayTime)
        .Field("minFollowTime", &CurrencyTravelEffectConfig::minFollowTime)
        .Field("maxFollowTime", &CurrencyTravelEffectConfig::maxFollowTime)
        .Field("minStartForce", &CurrencyTravelEffectConfig::minStartForce)
        .Field("maxStartForce", &CurrencyTravelEffectConfig::maxStartForce)
        .Field("limitedPosition", &CurrencyTravelEffectConfig::limitedPosition)
        .Field("minPosition", &CurrencyTravelEffectConfig::minPosition)
        .Field("maxPosition", &CurrencyTravelEffectConfig::maxPosition)
        .Field("tangenteMultiply", &CurrencyTravelEffectConfig::tangenteMultiply)
        .Field("tangentePoint", &CurrencyTravelEffectConfig::tangentePoint)
        .Field("destroyObjectAfterUse", &CurrencyTravelEffectConfig::destroyObjectAfterUse);
    r.Register<travel::CurrencyTravellerEfectStarter>("CurrencyTravellerEfectStarter")
        .Field("startPosition", &travel::CurrencyTravellerEfectStarter::startPosition)
        .Field("config", &travel::CurrencyTravellerEfectStarter::config);
    using MiddleStarter = travel::CurrencyTravellerFromMidleOfScreenToCoinsStaticEfectStarter;
    // `initialTarget`, `initialIndex` and `initialAmount` are left out because Awake copies them
    // from `config`; a value given for them would be overwritten.
    r.Register<MiddleStarter>("CurrencyTravellerFromMidleOfScreenToCoinsStaticEfectStarter")
        .Field("config", &MiddleStarter::config)
        .Field("timeForCoinsToReachDestination", &MiddleStarter::timeForCoinsToReachDestination)
        .Field("middleOfTheScreenTransform", &MiddleStarter::middleOfTheScreenTransform);

    // [SECTION] popups
    r.Register<Popups::PopupManager>("PopupManager")
        .Field("popupItems", &Popups::PopupManager::popupItems)
        .Field("parentToSpawnAt", &Popups::PopupManager::parentToSpawnAt);
    // `priority` is declared in PopupItem, which is abstract and so cannot be created as a
    // component itself; the concrete popup registers the inherited member. A new kind of popup
    // needs its own entry here, with `priority` listed again.
    r.Register<Popups::PopupExample>("PopupExample")
        .Field("priority", &Popups::PopupExample::priority)
        .Field("closePopup", &Popups::PopupExample::closePopup);
    // The duration and panel alpha are compile-time constants shared by all instances, so only the
    // two references and the template flag are registered.
    r.Register<Popups::PopUpAnimated>("PopUpAnimated")
        .Field("blockingPanel", &Popups::PopUpAnimated::blockingPanel)
        .Field("infoPanel", &Popups::PopUpAnimated::infoPanel)
        .Field("isTemplate", &Popups::PopUpAnimated::isTemplate);
}

// Asset kinds go to a registry of their own, separate from the components above.
void RegisterToolkitAssetKinds(engine::AssetRegistry& registry) {
    registry.Register<Animations::AnimationCurves>("AnimationCurves");
}

} // namespace QuillPackage
