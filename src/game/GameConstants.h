/*
 * Gathers the fixed texts, timings and vectors that other code refers to by name. All members are
 * static, so no object is needed, and the constants are constexpr, which also makes them inline
 * and spares them a definition in a source file. The texts are views onto string literals, which
 * last for the whole run, so a view may be kept or passed on without copying. The single function
 * returns an owned string instead. Many texts look alike across groups but differ in case,
 * separators or suffix, so a constant from one group cannot be assumed to match another.
 */
#pragma once
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace kinloom {

// The names both generations share: scenes, tags, placements, remote keys, analytics names, offer placements,
// preference keys, menu tabs, banner sections, atlases and sound cues. Callers name these instead of repeating
// the texts; several texts occur in more than one group and each constant stands on its own.
class GameConstants {
public:
    // Scene names
    static constexpr std::string_view SceneNameMenu = "MainMenuScene";
    static constexpr std::string_view SceneNameGameplayDef = "GameplayScene";
    static constexpr std::string_view SceneNameGameplayCouple = "GameplayCoupleScene";

    // Object tags
    static constexpr std::string_view TagPersonDrawer = "PersonDrawer";
    static constexpr std::string_view TagPerson = "Person";
    // Starts with the text of TagPerson, as PersonDrawer does, so tags have to be compared whole;
    // a prefix test for Person would match all three.
    static constexpr std::string_view TagPersonSlot = "PersonSlot";
    static constexpr std::string_view TagUICamera = "UICamera";
    static constexpr std::string_view TagMainCamera = "MainCamera";
    static constexpr std::string_view TagTown = "Town";
    static constexpr std::string_view TagTownLot = "TownLot";
    static constexpr std::string_view TagBuilding = "Building";
    static constexpr std::string_view TagEventItem = "EventItem";

    // Sorting layers and layers
    static constexpr std::string_view SortingLayerDefault = "Default";
    static constexpr std::string_view SortingLayerForeground1 = "Foreground1";
    static constexpr std::string_view SortingLayerForeground2 = "Foreground2";
    // A layer number rather than a name. It is stored as a float, and 6 is exact in that type, so
    // converting it to int gives 6.
    static constexpr float TownLayer = 6.f;

    // Durations
    static constexpr float DurationFast = 0.2f;
    // Twice DurationFast, but written as its own number, so changing one leaves the other as it
    // is.
    static constexpr float DurationNormal = 0.4f;

    // Model values
    static constexpr std::string_view BuildingModelDefault = "default";
    static constexpr std::string_view Male = "male";

    // Level types
    static constexpr std::string_view LevelTypeMain = "main";
    // Just match, without the main of the constant's name, so the text cannot be built from
    // LevelTypeMain.
    static constexpr std::string_view LevelTypeMainMatch = "match";
    static constexpr std::string_view LevelTypeChallenge = "challenge";
    // Contains the text of LevelTypeChallenge, so a substring search for challenge finds both
    // types.
    static constexpr std::string_view LevelTypeDailyChallenge = "daily_challenge";
    static constexpr std::string_view LevelTypeStory = "story";
    static constexpr std::string_view LevelTypeStoryGraph = "story_graph";

    // Currency analytics names and types
    static constexpr std::string_view CurrencyCandyCaneName = "candy_cane";
    static constexpr std::string_view CurrencyChineseGoldName = "chinese_gold";
    // Lower case, while LiveOpsItemHammer is Hammer, so the two do not compare equal. The same
    // holds for coin, eraser and freeze.
    static constexpr std::string_view CurrencySoftName = "hammer";
    static constexpr std::string_view CurrencyHardName = "coin";
    // The solve power-up is tip here, Hint as a live-ops item and get_tip as an advertisement
    // placement; going from one group to another takes a mapping, not a change of case.
    static constexpr std::string_view CurrencySolveName = "tip";
    static constexpr std::string_view CurrencyEraserName = "eraser";
    static constexpr std::string_view CurrencyFreezeName = "freeze";
    static constexpr std::string_view CurrencySoftType = "soft";
    static constexpr std::string_view CurrencyHardType = "hard";
    static constexpr std::string_view CurrencyPowerupType = "power_up";

    // Rewarded-advertisement placements
    static constexpr std::string_view RVPlacementAdSolve = "get_tip";
    static constexpr std::string_view RVPlacementAdEraser = "get_eraser";
    static constexpr std::string_view RVPlacementAdFreeze = "get_freeze";
    static constexpr std::string_view RVPlacementRevive = "revive";
    static constexpr std::string_view RVPlacementDoubleLevelReward = "double_level_reward";
    static constexpr std::string_view RVPlacementRetryChallenge = "retry_challenge";
    static constexpr std::string_view RVPlacementDoubleChallengeReward = "double_challenge_reward";
    static constexpr std::string_view RVPlacementExtendChallengeTime = "extend_challenge_time";
    static constexpr std::string_view RVPlacementReviveChallenge = "revive_challenge";
    static constexpr std::string_view RVPlacementUnlockStory = "unlock_story";
    static constexpr std::string_view RVPlacementUnlockStoryGraph = "unlock_story_graph";
    static constexpr std::string_view RVPlacementReviveStory = "revive_story";
    static constexpr std::string_view RVPlacementReviveStoryGraph = "revive_story_graph";
    static constexpr std::string_view RVPlacementDoubleStoryReward = "double_story_reward";
    // The graph part sits in the middle, so adding a suffix to double_story_reward does not
    // produce this text.
    static constexpr std::string_view RVPlacementDoubleStoryGraphReward = "double_story_graph_reward";
    // Story variants of the three power-up placements are the plain text plus _story: get_tip
    // becomes get_tip_story.
    static constexpr std::string_view RVPlacementAdSolveStory = "get_tip_story";
    static constexpr std::string_view RVPlacementAdEraserStory = "get_eraser_story";
    static constexpr std::string_view RVPlacementAdFreezeStory = "get_freeze_story";
    // Here the suffix is _story_graph, giving get_tip_story_graph. A test for texts starting with
    // get_tip_story matches this one too.
    static constexpr std::string_view RVPlacementAdSolveStoryGraph = "get_tip_story_graph";
    static constexpr std::string_view RVPlacementAdEraserStoryGraph = "get_eraser_story_graph";
    static constexpr std::string_view RVPlacementAdFreezeStoryGraph = "get_freeze_story_graph";
    static constexpr std::string_view RVPlacementPickAdTownPerson = "pick_ad_town_person";
    static constexpr std::string_view RVPlacementReshuffleAdTownPerson = "reshuffle_ad_town_person";
    static constexpr std::string_view RVPlacementClaimSkin = "claim_skin";
    static constexpr std::string_view RVPlacementShopHardCurrency = "shop_coin";
    static constexpr std::string_view RVPlacementDoubleDailyReward = "double_daily_reward";
    static constexpr std::string_view RVPlacementPlayPrevDailyChallenge = "play_prev_daily_challenge";
    static constexpr std::string_view RVPlacementReviveDailyChallenge = "revive_daily_challenge";
    // Third set of power-up variants, with the suffix _daily_challenge: get_tip becomes
    // get_tip_daily_challenge.
    static constexpr std::string_view RVPlacementAdSolveDailyChallenge = "get_tip_daily_challenge";
    static constexpr std::string_view RVPlacementAdEraserDailyChallenge = "get_eraser_daily_challenge";
    static constexpr std::string_view RVPlacementAdFreezeDailyChallenge = "get_freeze_daily_challenge";
    static constexpr std::string_view RVPlacementDoubleDailyChallengeReward = "double_daily_challenge_reward";
    static constexpr std::string_view RVPlacementJoinRace = "join_race";
    static constexpr std::string_view RVPlacementSkipRaceCooldown = "skip_race_cooldown";
    static constexpr std::string_view RVPlacementOpenPrevXmasCalendar = "open_prev_xmas_calendar";
    static constexpr std::string_view RVPlacementDoubleXmasCalendar = "double_xmas_calendar";
    // A pattern, not a finished placement: {0} has to be replaced by the event's name before use.
    // Filling in xmas gives open_prev_xmas_calendar, the same text as
    // RVPlacementOpenPrevXmasCalendar.
    static constexpr std::string_view RVPlacementOpenPrevEventCalendar = "open_prev_{0}_calendar";
    static constexpr std::string_view RVPlacementDoubleCNYCalendar = "double_cny_calendar";
    static constexpr std::string_view RVPlacementPickAdBuilding = "pick_ad_building";

    // Interstitial placements
    static constexpr std::string_view IntPlacementGameWin = "game_win";
    // Five modes each have a win, a lose and a return placement; the text is the mode, then the
    // outcome, as in game_lose.
    static constexpr std::string_view IntPlacementGameLose = "game_lose";
    static constexpr std::string_view IntPlacementGameReturn = "game_return";
    static constexpr std::string_view IntPlacementChallengeWin = "challenge_win";
    static constexpr std::string_view IntPlacementChallengeLose = "challenge_lose";
    static constexpr std::string_view IntPlacementChallengeReturn = "challenge_return";
    static constexpr std::string_view IntPlacementStoryWin = "story_win";
    static constexpr std::string_view IntPlacementStoryGraphWin = "story_graph_win";
    static constexpr std::string_view IntPlacementStoryLose = "story_lose";
    static constexpr std::string_view IntPlacementStoryGraphLose = "story_graph_lose";
    static constexpr std::string_view IntPlacementStoryReturn = "story_return";
    static constexpr std::string_view IntPlacementStoryGraphReturn = "story_graph_return";
    static constexpr std::string_view IntPlacementDailyChallengeWin = "daily_challenge_win";
    static constexpr std::string_view IntPlacementDailyChallengeLose = "daily_challenge_lose";
    static constexpr std::string_view IntPlacementDailyChallengeReturn = "daily_challenge_return";
    // Ends in _offer, which the constant's name leaves out; the text is LocationNoAdsOffer with
    // reject_ in front.
    static constexpr std::string_view IntPlacementRejectNoAds = "reject_no_ads_offer";
    static constexpr std::string_view IntPlacementBeforeNoAds = "before_no_ads_offer";
    static constexpr std::string_view IntPlacementDailyChallengeLevel = "daily_challenge_level";
    static constexpr std::string_view IntPlacementQuickBreakGameplay = "quick_break_gameplay";
    static constexpr std::string_view IntPlacementQuickBreakIdle = "quick_break_idle";

    // Banner placements
    static constexpr std::string_view BannerPlacementGame = "game";
    // This and the next three texts equal the level types of the same name, but the main level has
    // no such match: its type is main, while the banner placement is game.
    static constexpr std::string_view BannerPlacementChallenge = "challenge";
    static constexpr std::string_view BannerPlacementStory = "story";
    static constexpr std::string_view BannerPlacementStoryGraph = "story_graph";
    static constexpr std::string_view BannerPlacementDailyChallenge = "daily_challenge";
    static constexpr std::string_view BannerPlacementMenu = "menu";

    // App-open placements
    static constexpr std::string_view AppOpenBootPlacement = "app_open_boot";
    static constexpr std::string_view AppOpenResumePlacement = "app_open_resume";

    // Item types
    static constexpr std::string_view ItemTypeSkin = "skin";
    static constexpr std::string_view ItemTypeNoAds = "no_ads";
    // Contains no_ads, so a substring test would confuse it with ItemTypeNoAds.
    static constexpr std::string_view ItemTypeTempNoAds = "temp_no_ads";
    static constexpr std::string_view ItemTypeUnlockStories = "unlock_stories";

    // Ad types
    static constexpr std::string_view AdTypeInterstitial = "interstitial";
    // Written with an underscore, unlike the appopen_ configuration keys, so those keys cannot be
    // built from this text.
    static constexpr std::string_view AdTypeAppOpen = "app_open";
    static constexpr std::string_view AdTypeBanner = "banner";
    static constexpr std::string_view AdTypeRV = "rewarded_video";

    // Remote-configuration keys
    static constexpr std::string_view ConfigKeyIntCooldown = "interstitial_cooldown";
    static constexpr std::string_view ConfigKeyIntResetAfterRV = "interstitial_reset_after_rv";
    static constexpr std::string_view ConfigKeyIntStartLevel = "int_start_level";
    // The key GetConfigKeyIntStartLevelPlatform returns. It is ConfigKeyIntStartLevel plus
    // _android.
    static constexpr std::string_view ConfigKeyIntStartLevelAndroid = "int_start_level_android";
    static constexpr std::string_view ConfigKeyIntStartLevelIOS = "int_start_level_ios";
    static constexpr std::string_view ConfigKeyBannerMenuEnabled = "banner_menu_enabled";
    // All five app-open keys start with appopen_, one word; a remote key has to match the
    // configuration's spelling exactly to be found.
    static constexpr std::string_view ConfigKeyAppOpenBootStartCount = "appopen_boot_start_count";
    static constexpr std::string_view ConfigKeyAppOpenBootStep = "appopen_boot_step";
    static constexpr std::string_view ConfigKeyAppOpenCooldownDuration = "appopen_cooldown_duration";
    static constexpr std::string_view ConfigKeyAppOpenMinPauseDuration = "appopen_min_pause_duration";
    static constexpr std::string_view ConfigKeyAppOpenSplashDuration = "appopen_splash_duration";
    static constexpr std::string_view ConfigKeyRacePaymentType = "race_payment_type";
    static constexpr std::string_view ConfigKeyXmas23StartDate = "xmas23_start_date";
    // Shares the xmas23_ prefix with the start date, so the pair describes one window: a start and
    // a length.
    static constexpr std::string_view ConfigKeyXmas23Duration = "xmas23_duration";

    // Locations
    static constexpr std::string_view LocationShop = "shop";
    static constexpr std::string_view LocationDailyChallengeChest = "daily_challenge_chest";
    static constexpr std::string_view LocationNoAdsOffer = "no_ads_offer";
    static constexpr std::string_view LocationMothersDayOffer = "mothers_day_offer";
    static constexpr std::string_view LocationDailyChallengePassOffer = "daily_challenge_pass_offer";
    static constexpr std::string_view LocationTLOOffer = "tlo_offer";
    // Equal to LevelTypeStory and BannerPlacementStory by text only; changing one constant leaves
    // the other two alone.
    static constexpr std::string_view LocationStory = "story";
    // Adding double_ or open_prev_ in front gives the matching advertisement placements, such as
    // double_xmas_calendar.
    static constexpr std::string_view LocationXmasCalendar = "xmas_calendar";
    static constexpr std::string_view LocationCNYCalendar = "cny_calendar";
    static constexpr std::string_view LocationEaster24Event = "easter24_event";

    // Live-ops item names
    static constexpr std::string_view LiveOpsItemCoin = "Coin";
    static constexpr std::string_view LiveOpsItemHammer = "Hammer";
    static constexpr std::string_view LiveOpsItemSolve = "Hint";
    static constexpr std::string_view LiveOpsItemEraser = "Eraser";
    static constexpr std::string_view LiveOpsItemFreeze = "Freeze";
    // Contains a space and a capital in each word, unlike unlock_stories among the item types, so
    // it has to be compared as it stands.
    static constexpr std::string_view LiveOpsItemAllStories = "All Stories";
    static constexpr std::string_view LiveOpsItemStory = "Story";
    static constexpr std::string_view LiveOpsItemSkin = "Skin";

    // Shop sources
    static constexpr std::string_view ShopSourceMenu = "menu_shop";
    static constexpr std::string_view MiniShopSourceMenu = "mini_shop";
    static constexpr std::string_view ShopSourceButton = "button_shop";

    // Offer answers
    static constexpr std::string_view ActionAccept = "accept";
    static constexpr std::string_view ActionReject = "reject";

    // Slot models
    static constexpr std::string_view SlotModelXmas23 = "xmas23";
    static constexpr std::string_view SlotCalendarEvent = "calendar_event";

    // Live-ops mission analytics
    static constexpr std::string_view MissionTypeLiveOps = "live_ops";
    // From here to the end of the group the texts are parameter names; live_ops above is a value.
    // This name begins with that value, so the two are easily mistaken.
    static constexpr std::string_view ParamLiveOpsData = "live_ops_data";
    static constexpr std::string_view ParamMissionType = "mission_type";
    static constexpr std::string_view ParamMissionName = "mission_name";
    static constexpr std::string_view ParamMissionId = "mission_id";
    static constexpr std::string_view ParamMissionAttempt = "mission_attempt";

    // Purchase counters
    static constexpr std::string_view StoryBought = "stories_bought";
    // The text is shorter than the constant's name: daily, not daily_challenge. A counter kept
    // under it is found again only with exactly this text.
    static constexpr std::string_view DailyChallengeBought = "daily_bought";

    // Offer placements
    static constexpr std::string_view OfferEventPlacementNoAds = "NoAdsPack";
    // Offer placements run their capitalised words together, unlike the underscore style of the
    // advertisement placements. The text here ends in Pack, which the constant's name omits.
    static constexpr std::string_view OfferEventPlacementReturnDaily = "ReturnDaily";
    static constexpr std::string_view OfferEventPlacementSessionStart = "SessionStart";
    // Starts with the text of the plain session-start placement, so match the whole text.
    static constexpr std::string_view OfferEventPlacementSessionStartNoAds = "SessionStartNoAds";
    static constexpr std::string_view OfferEventPlacementReturnHome = "ReturnHome";
    static constexpr std::string_view OfferEventPlacementReturnStory = "ReturnStory";
    static constexpr std::string_view OfferEventPlacementTownComplete = "TownComplete";
    static constexpr std::string_view OfferEventPlacementBeforeInterstitial = "BeforeInterstitial";
    static constexpr std::string_view OfferEventPlacementAfterInterstitial = "AfterInterstitial";

    // Event buttons
    static constexpr std::string_view TownCollectEventButton = "towncollect_btn";
    static constexpr std::string_view CalendarEventButton = "calendar_btn";
    static constexpr std::string_view CalendarTownButton = "calendar_town_btn";

    // Event analytics steps
    static constexpr std::string_view Step = "step";
    static constexpr std::string_view Milestone = "milestone";
    // Plain words without a milestone prefix, here and in the next two, so the text alone does not
    // show which group it belongs to.
    static constexpr std::string_view MilestoneBasic = "basic";
    static constexpr std::string_view MilestonePremium = "premium";
    static constexpr std::string_view MilestoneProgress = "progress";
    static constexpr std::string_view TownMilestone = "town_milestone";
    static constexpr std::string_view DoubleReward = "double_reward";
    // The text says free where the constant says claim; analytics data has to be searched for
    // calendar_free.
    static constexpr std::string_view CalendarClaim = "calendar_free";
    static constexpr std::string_view CalendarAd = "calendar_ad";
    static constexpr std::string_view CalendarPurchase = "calendar_purchase";

    // No-ads preference keys
    static constexpr std::string_view NoAdsExpireTime = "noads_expire_time";
    // Written noads, without the underscore found in the item type no_ads. A value stored under a
    // preference key can only be read back with the same text, so renaming the key would leave
    // earlier values unread.
    static constexpr std::string_view NoAdsMigrate = "noads_migrate";

    // Navigation tabs
    static constexpr std::string_view NavShop = "nav_shop";
    static constexpr std::string_view NavDailyChallenge = "nav_daily_challenge";
    static constexpr std::string_view NavStory = "nav_story";
    static constexpr std::string_view NavSkin = "nav_skin";
    // Tabs carry a nav_ prefix and lower case, while the banner sections below use forms such as
    // Home and Shop; converting needs a mapping, since nav_skin faces the plural Skins.
    static constexpr std::string_view NavHome = "nav_home";

    // Banner sections
    static constexpr std::string_view BannerAdShop = "Shop";
    static constexpr std::string_view BannerAdHome = "Home";
    static constexpr std::string_view BannerAdTown = "Town";
    static constexpr std::string_view BannerAdStory = "Story";
    // Not interchangeable with BannerPlacementDailyChallenge, which is daily_challenge.
    static constexpr std::string_view BannerAdDailyChallenge = "DailyChallenge";
    static constexpr std::string_view BannerAdSkins = "Skins";
    // Capital P, in contrast to GameplayScene; a case-sensitive comparison depends on it.
    static constexpr std::string_view BannerAdGamePlay = "GamePlay";

    // Sprite atlases
    static constexpr std::string_view SkinIconsAtlas = "skin_icons";
    // The panel, background and frame atlases end in _skins, while this one is skin_icons, so no
    // single suffix rule covers all four.
    static constexpr std::string_view PanelSkinsAtlas = "panel_skins";
    static constexpr std::string_view BackgroundSkinsAtlas = "background_skins";
    static constexpr std::string_view FrameSkinsAtlas = "frame_skins";

    // Sound cues
    static constexpr std::string_view PickPerson = "PickPerson";
    static constexpr std::string_view PickWrong = "PickWrong";
    // PickCorrect and PickWrong are separate cues from Correct and Wrong further down; neither
    // pair stands in for the other.
    static constexpr std::string_view PickCorrect = "PickCorrect";
    static constexpr std::string_view BalloonShow = "BalloonShow";
    static constexpr std::string_view AddPersonNormal = "AddPersonNormal";
    static constexpr std::string_view AddPersonHighlight = "AddPersonHighlight";
    static constexpr std::string_view Build = "Build";
    static constexpr std::string_view BuildExclusive = "BuildExclusive";
    static constexpr std::string_view BuildingTwitch = "BuildingTwitch";
    // Coin, star, town and event currency each have a Spawn and a Collect cue, named by the same
    // pattern.
    static constexpr std::string_view CoinSpawn = "CoinSpawn";
    static constexpr std::string_view CoinCollect = "CoinCollect";
    static constexpr std::string_view StarSpawn = "StarSpawn";
    static constexpr std::string_view StarCollect = "StarCollect";
    static constexpr std::string_view TownSpawn = "TownSpawn";
    static constexpr std::string_view TownCollect = "TownCollect";
    static constexpr std::string_view EventCurrencySpawn = "EventCurrencySpawn";
    static constexpr std::string_view EventCurrencyCollect = "EventCurrencyCollect";
    static constexpr std::string_view Correct = "Correct";
    static constexpr std::string_view Wrong = "Wrong";
    static constexpr std::string_view Finish = "Finish";
    static constexpr std::string_view SolveStart = "SolveStart";
    // Pairs with SolveStart; this list has no separate cue for a solve that finishes.
    static constexpr std::string_view SolveAbort = "SolveAbort";
    // A lookup by text needs exactly this spelling, with no h after the W.
    static constexpr std::string_view Woosh = "Woosh";
    static constexpr std::string_view ShortFail = "ShortFail";
    static constexpr std::string_view Revive = "Revive";
    static constexpr std::string_view Victory = "Victory";
    static constexpr std::string_view Coupling = "Coupling";
    static constexpr std::string_view Fail = "Fail";
    static constexpr std::string_view OpenGift = "OpenGift";
    static constexpr std::string_view Confetti = "Confetti";
    // Unit vectors.
    static constexpr engine::Vec3 Vec3One{1, 1, 1};
    // Has no direction: normalising it would divide by a length of zero.
    static constexpr engine::Vec3 Vec3Zero{0, 0, 0};
    // Forward is +z, up is +y and right is +x. The cross product of up and forward, (0,1,0) x
    // (0,0,1), gives (1,0,0), which is right.
    static constexpr engine::Vec3 Vec3Forward{0, 0, 1};
    // The exact negative of Vec3Forward; Down and Left mirror Up and Right in the same way, so
    // each pair sums to Vec3Zero.
    static constexpr engine::Vec3 Vec3Back{0, 0, -1};
    static constexpr engine::Vec3 Vec3Up{0, 1, 0};
    static constexpr engine::Vec3 Vec3Down{0, -1, 0};
    static constexpr engine::Vec3 Vec3Right{1, 0, 0};
    static constexpr engine::Vec3 Vec3Left{-1, 0, 0};
    // Its length is the square root of 2, about 1.41, and that of Vec3One about 1.73, so a
    // direction taken from either has to be normalised first.
    static constexpr engine::Vec2 Vec2One{1, 1};
    static constexpr engine::Vec2 Vec2Zero{0, 0};
    static constexpr engine::Vec2 Vec2Up{0, 1};
    static constexpr engine::Vec2 Vec2Down{0, -1};
    static constexpr engine::Vec2 Vec2Left{-1, 0};
    static constexpr engine::Vec2 Vec2Right{1, 0};

    // Seconds of the short wait that polling routines share.
    static constexpr double WFS01 = 0.1;

    // Keys of the no-ads reminders kept in the generic save record.
    static constexpr std::string_view NoAdsReminderExpired = "reminder_expired";
    // Each reminder has its own key, so one can be recorded without touching the other two.
    static constexpr std::string_view NoAdsReminderThreeDays = "reminder_three_days";
    static constexpr std::string_view NoAdsReminderOneDay = "reminder_one_day";
    // Preference key of the first start time.
    static constexpr std::string_view FirstLoginTime = "first_login_time";
    // Written like the offer placements, in joined capitals; it is a placement, not a preference
    // key like its neighbour above.
    static constexpr std::string_view DailyPassPlacement = "DailyPass";
    // Groups of the remote translation lookup.
    static constexpr std::string_view ItemsGroup = "ITEMS";
    static constexpr std::string_view UIGroup = "UI";

    // The key of the level at which interstitials start on this platform (the desktop uses the Android key).
    static std::string GetConfigKeyIntStartLevelPlatform();
};

}  // namespace kinloom
