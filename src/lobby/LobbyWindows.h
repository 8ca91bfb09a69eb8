/*
 * Gathers the handles of the lobby's areas and windows in one plain struct with no logic of its
 * own. Direct references are held by value, while the addressable handles sit behind unique_ptr
 * and stay null until something assigns them. The window classes are only declared here, so code
 * that calls into a window includes that window's own header.
 */
#pragma once
#include <memory>

#include "lobby/AddressableUI.h"
#include "lobby/DirectReferenceUI.h"

namespace kinloom {

class BuildingSelectionWindow;
class CalendarWindow;
class CloudSyncConflictPopup;
class CloudSyncResultPopup;
class DailyChallengeOfferWindow;
class DailyRewardWindow;
class FooterArea;
class GenericRewardWindow;
class HeaderArea;
class NotEnoughCoinsWindow;
class NotEnoughHammersWindow;
class PersonSelectionWindow;
class PlayWindow;
class RaceCooldownWindow;
class RaceOfferWindow;
class RaceProgressWindow;
class RaceResultWindow;
class SectionWindow;
class SettingsWindow;
class SkinWindow;
class StoryWindow;
class TownWindow;

// The lobby's window handles: the views placed in the scene, and the windows made from their keys on first
// use (built by UIRoot::Construct when its context is Lobby).
struct LobbyWindows {
    DirectReferenceUI<kinloom::FooterArea> Footer;
    DirectReferenceUI<kinloom::SectionWindow> Section;
    DirectReferenceUI<kinloom::HeaderArea> Header;
    // The member takes the name of its own type, so the type is written with its namespace;
    // unqualified, the name would change meaning inside the struct.
    DirectReferenceUI<kinloom::PlayWindow> PlayWindow;
    DirectReferenceUI<kinloom::StoryWindow> StoryWindow;
    DirectReferenceUI<kinloom::SkinWindow> SkinWindow;
    DirectReferenceUI<kinloom::CalendarWindow> CalendarWindow;
    DirectReferenceUI<kinloom::TownWindow> TownWindow;
    // A null pointer here means there is no handle at all, which differs from a handle whose
    // window is not loaded yet. The unique_ptr members also make the struct move-only.
    std::unique_ptr<AddressableUI<SettingsWindow>> Settings;
    std::unique_ptr<AddressableUI<NotEnoughHammersWindow>> NotEnoughHammers;
    std::unique_ptr<AddressableUI<BuildingSelectionWindow>> BuildingSelection;
    std::unique_ptr<AddressableUI<PersonSelectionWindow>> PersonSelection;
    std::unique_ptr<AddressableUI<DailyChallengeOfferWindow>> DailyChallengeOffer;
    std::unique_ptr<AddressableUI<DailyRewardWindow>> DailyReward;
    std::unique_ptr<AddressableUI<RaceResultWindow>> RaceResult;
    std::unique_ptr<AddressableUI<RaceOfferWindow>> RaceOffer;
    std::unique_ptr<AddressableUI<RaceCooldownWindow>> RaceCooldown;
    std::unique_ptr<AddressableUI<RaceProgressWindow>> RaceProgress;
    std::unique_ptr<AddressableUI<GenericRewardWindow>> GenericReward;
    std::unique_ptr<AddressableUI<CloudSyncConflictPopup>> SyncConflict;
    std::unique_ptr<AddressableUI<CloudSyncResultPopup>> SyncResult;
    std::unique_ptr<AddressableUI<NotEnoughCoinsWindow>> NotEnoughCoins;
};

}  // namespace kinloom
