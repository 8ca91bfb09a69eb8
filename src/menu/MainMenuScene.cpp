/*
 * Builds the whole main menu scene in code: camera, canvas, header, tabs, tab bar, popups and
 * claim screen. Register hands Build to the registry; Build creates the tab managers first, then
 * passes one ViewBuilder through the helpers, which add objects under the panel currently open and
 * store pointers to them in the managers' fields. Those fields are the shared state, so a step
 * that reads a field has to follow the step that fills it. Creation order is also drawing order:
 * what is made later on the canvas lies over what was made before.
 */
#include "menu/MainMenuScene.h"

#include <string>
#include <tuple>

#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "menu/MenuChallengeManager.h"
#include "features/challenges/DailyChallengeOfferPopup.h"
#include "features/challenges/DailyRewardPopup.h"
#include "features/race/RaceCooldownPopup.h"
#include "features/race/RaceHomeButton.h"
#include "features/race/RaceOfferPopup.h"
#include "features/race/RaceProgressPopup.h"
#include "features/race/RaceResultPopup.h"
#include "features/stories_skins_shop/MenuShopManager.h"
#include "features/stories_skins_shop/MenuSkinManager.h"
#include "features/stories_skins_shop/MenuStoryManager.h"
#include "features/stories_skins_shop/ShopPopup.h"
#include "features/events/CalendarMenuManager.h"
#include "features/events/CalendarEventButton.h"
#include "foundation/localisation/TextLocalizable.h"
#include "features/events/CalendarTownButton.h"
#include "features/events/EventButtonSpawner.h"
#include "features/seasonal/EventManager.h"
#include "features/seasonal/TownCollectMenuButton.h"
#include "features/events/EventWindowExtensions.h"
#include "features/town/TownAssets.h"
#include "features/town/TownBuildButton.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownManager.h"
#include "features/town/OldTownScreen.h"
#include "features/seasonal/MenuXmas23Manager.h"
#include "features/seasonal/Xmas23CalClaimView.h"
#include "features/seasonal/Xmas23Calendar.h"
#include "features/seasonal/Xmas23CalendarFlow.h"
#include "engine/Log.h"
#include "game/CurrencyView.h"
#include "game/energy/EnergyView.h"
#include "foundation/ui/rewards/RewardAnimUtil.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "menu/ChallengeTabLayout.h"
#include "menu/DailyChallengeTabLayout.h"
#include "menu/ClaimRewardView.h"
#include "menu/HomeManager.h"
#include "menu/HomePlayButton.h"
#include "menu/HomeProgressNode.h"
#include "menu/MainMenuBannerHandler.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuClaimRewardManager.h"
#include "menu/MenuDailyChallengeManager.h"
#include "liveops/OfferButtons.h"
#include "liveops/ShopButtons.h"
#include "menu/MenuNavButton.h"
#include "liveops/OfferPopupContainer.h"

namespace kinloom {

namespace {

using engine::Color;
using engine::Sprite;
using engine::Vec2;
namespace ui = engine::ui;

// One palette for the whole menu, so header, tabs and buttons change together when a colour here
// changes.
const Color kInk = Color::FromBytes(70, 52, 44);
const Color kPanel = Color::FromBytes(255, 248, 236);
const Color kAccent = Color::FromBytes(229, 120, 76);
const Color kMuted = Color::FromBytes(230, 214, 196);
const Color kBackground = Color::FromBytes(250, 240, 224);

// These two heights size the header and the tab bar and also inset the Tabs panel between them. On
// the 1280-high reference screen that leaves 1280 - 130 - 150 = 1000 for a tab.
constexpr float kHeaderHeight = 130;
constexpr float kTabBarHeight = 150;
// BuildPathNode's spacing is worked out for eight nodes; more of them would climb past the top of
// the tab.
constexpr int kPathNodes = 8;
// Number of divider marks made in advance on the town button's bar.
constexpr int kTownBarMarks = 8;

// One row describes both halves of a tab: its content panel and its button in the bar. Build walks
// the table twice, once for each half.
struct TabLook {
    // Passed to MenuNavButton and also compared in Build to choose the tab's content builder, so
    // renaming one here means changing that comparison too.
    const char* navName;
    // Text shown at first and part of the button's object name; labelId is the key that
    // TextLocalizable then follows.
    const char* label;
    const char* labelId;
    const char* icon;
    // Object name of the content panel, or nullptr for a tab that has none. Build tests for
    // nullptr before it uses the name.
    const char* content;
};
// In bar order; the challenge and skins tabs take turns by progression mode.
const TabLook kTabs[] = {
    // The shop tab opens the shop window and has no content of its own, so it never becomes the visible tab.
    {"nav_shop", "Shop", "shop.title", "🛍️", nullptr},
    {"nav_challenge", "Challenges", "menu.nav.challenges", "🏆", "ChallengeTab"},
    {"nav_skin", "Skins", "skins.title", "🎨", "SkinTab"},
    {"nav_home", "Home", "general.home", "🏠", "HomeTab"},
    {"nav_story", "Stories", "stories.title", "📖", "StoryTab"},
    {"nav_daily_challenge", "Daily", "menu.nav.daily", "📅", "DailyChallengeTab"},
};

// Leaves the counter's panel open on return, so a caller can add children of its own, as the coins
// do with their plus button. The caller must call End once, or whatever comes next is built inside
// the counter.
CurrencyView& BuildCounter(ui::ViewBuilder& b, const std::string& name, const char* icon, float x, float width,
                           float textRightInset) {
    b.Panel(name).Anchor({0, 0.5f}).Pos({x, 0}).Size({width, 76});
    auto& view = b.Last().AddComponent<CurrencyView>();
    b.Image("Pill", Sprite::Shape("shape/rounded?r=38"), kPanel).Stretch().RaycastTarget(false).With<ui::Image>(
        [](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Image("Icon", Sprite::Emoji(icon)).Anchor({0, 0.5f}).Pos({38, 0}).Size({52, 52}).RaycastTarget(false).Bind(view._iconRectTransform);
    // The left inset of 60 keeps the amount off the icon, which is centred at 38 and 52 wide and
    // so ends at 64 with its margin. The right inset is the caller's: 10 for plain counters, 58
    // where a button takes the right end. Bind has to fill _currencyText here because the next
    // statement uses it.
    b.Text("Amount", "0", 32).Stretch({60, textRightInset, 0, 0}).Color(kInk).Bind(view._currencyText);
    // An amount stays on one line, smaller when it is long: a wrapped "2000" read as "200" over "0".
    view._currencyText->SetWrap(false).SetAutoSize(true, 16, 32);
    return view;
}

// Stores each view and button in the menu's fields as it goes. The two currency views are read
// again by BuildClaimReward and by the coin wiring at the end of Build, so the header has to exist
// before either runs.
void BuildHeader(ui::ViewBuilder& b, MainMenuManager& menu) {
    b.Panel("Header").Top(kHeaderHeight);
    b.Image("Bar", kMuted).Stretch().RaycastTarget(false);
    // The items keep their upright-phone places, centred: on a wide screen the settings went off to the far
    // right, away from the rest.
    b.Panel("Items").Anchor({0.5f, 0}, {0.5f, 1}).Size({engine::Canvas::kReferenceResolution.x, 0});
    auto& header = b.Last();
    // EnergyView creates its own object under Items instead of going through the builder, so its
    // place and size are set on its rect afterwards.
    auto& energy = EnergyView::Build(header);
    energy.GetSceneObject().GetRectTransform()->SetAnchoredPosition({10, -27});
    energy.GetSceneObject().GetRectTransform()->SetSizeDelta({214, 76});
    menu._energyView = &energy;
    menu._townCurrencyView = &BuildCounter(b, "Hammers", "🔨", 291, 118, 10);
    // Closes the panel that BuildCounter left open; the hammers have nothing to add to it.
    b.End();
    // Items in this row sit close together. Across the 720 width the hammers span 232 to 350, the
    // coins 360 to 544, No Ads 547 to 631 and the settings 636 to 712, so widening one means
    // moving its neighbours.
    menu._hardCurrencyView = &BuildCounter(b, "Coins", "🪙", 452, 184, 58);
    // Made before the counter's End, so it is a child of Coins and its offset counts from that
    // panel's right edge.
    b.Button("AddCoins", "+").Anchor({1, 0.5f}).Pos({-34, 0}).Size({52, 52}).Color(kAccent).Bind(menu._addHardCurrencyButton);
    b.End();
    b.Panel("NoAdsPanel").Anchor({0, 0.5f}).Pos({589, 0}).Size({84, 76}).Bind(menu._noAdsPanel);
    b.Button("NoAdsButton", "No Ads").Stretch().Color(Color::FromBytes(120, 96, 200)).Bind(menu._noAdsButton);
    b.Do([](engine::SceneObject& o) {
        // Two short lines in English; a longer translation gets smaller rather than out of the button.
        if (auto* label = ui::FindChildChecked<ui::Text>(o, "Label")) TextLocalizable::Follow(label->SetFontSize(20).SetAutoSize(true, 10, 20), "currency.NoAds");
    });
    b.End();
    b.Button("SettingButton", "⚙").Anchor({1, 0.5f}).Pos({-46, 0}).Size({76, 76}).Color(kInk).Bind(menu._settingButton);
    b.End();
    b.End();
}

// Builds one stop of the level path with a complete set of visuals for each of three node types,
// all stacked in the same place. Opens and closes its own panel, so the builder is back at the
// caller's level on return.
HomeProgressNode& BuildPathNode(ui::ViewBuilder& b, int index) {
    // Bottom to top in a gentle zigzag, from just above the home offers' row (its top 340 over the tab's bottom,
    // Play below it) to just under the header: the offers' badges once covered the lowest levels.
    const float x = (index % 2 == 0 ? -110.f : 110.f);
    // Index 0 sits at -95 and index 7 at -95 + 76 * 7 = 437, measured from the tab's centre. With
    // the 124-wide glow the path runs from -157 to 499, inside the offers' row top at -160 and the
    // tab's top edge at 500. The step of 76 is less than a node's 96, which works because
    // neighbours are 220 apart sideways.
    const float y = -95.f + 76.f * static_cast<float>(index);
    b.Panel("Node" + std::to_string(index)).Anchor({0.5f, 0.5f}).Pos({x, y}).Size({96, 96});
    auto& node = b.Last().AddComponent<HomeProgressNode>();
    node._rectTransform = b.Last().GetRectTransform();
    struct Look {
        ProgressNodeType type;
        Color tint;
        const char* badge;
    };
    for (const Look& look : {Look{ProgressNodeType::Normal, kAccent, nullptr}, Look{ProgressNodeType::Match, Color::FromBytes(226, 104, 150), "💞"},
                             Look{ProgressNodeType::Hard, Color::FromBytes(170, 60, 60), "🔥"}}) {
        // Filled piece by piece by the Bind calls below and copied into the node by push_back at
        // the end of the pass, so anything set on it after that would be lost.
        HomeProgressNode::Node sub;
        sub._nodeType = look.type;
        sub._nodeActiveSprite = Sprite::Shape("shape/circle");
        sub._nodeInactiveSprite = Sprite::Shape("shape/ring?w=8");
        // The object's name carries the enum's number, so it changes if the enum is reordered.
        b.Panel(std::string("Type") + std::to_string(static_cast<int>(look.type))).Stretch();
        sub._nodeTransform = &b.Last();
        // Made before the disc so that it lies behind it; 124 against 96 leaves a rim of 14
        // showing all round.
        b.Image("Glow", Sprite::Shape("shape/circle"), Color::FromBytes(255, 214, 90).WithAlpha(0.55f)).Anchor({0.5f, 0.5f}).Size({124, 124}).RaycastTarget(false).Bind(sub._nodeGlowImage);
        b.Image("Disc", sub._nodeActiveSprite, look.tint).Stretch().RaycastTarget(false).Bind(sub._nodeImage);
        b.Text("Number", "", 38).Stretch().Color(kInk).RaycastTarget(false).Bind(sub._text);
        // Normal has a null badge and gets no image; Match and Hard get theirs at the top left,
        // opposite the coin.
        if (look.badge) b.Image("Badge", Sprite::Emoji(look.badge)).Anchor({0, 1}).Pos({6, -6}).Size({36, 36}).RaycastTarget(false);
        b.Image("Coin", Sprite::Emoji("🪙")).Anchor({1, 1}).Pos({-6, -6}).Size({36, 36}).RaycastTarget(false);
        // Last() is the image just made, so this has to stay directly after the Coin line.
        sub._coinGO = &b.Last();
        b.End();
        node._nodes.push_back(sub);
    }
    b.End();
    return node;
}

// The home screen's town button: a house, its dot and the bar of the focused town's buildings.
void BuildTownButton(ui::ViewBuilder& b, HomeManager& home) {
    b.Panel("TownButton").Anchor({1, 0.5f}).Pos({-95, 180}).Size({150, 170});
    auto& button = b.Last().AddComponent<TownBuildButton>();
    b.Button("Button", "").Stretch().Color(kPanel).Bind(button._button);
    b.Image("Icon", Sprite::Emoji("🏘️")).Anchor({0.5f, 1}).Pos({0, -56}).Size({88, 88}).RaycastTarget(false);
    b.Panel("Bar").Anchor({0.5f, 0}).Pos({0, 28}).Size({120, 22});
    b.Image("Track", Sprite::Shape("shape/rounded?r=11"), kMuted).Stretch().RaycastTarget(false).With<ui::Image>(
        [](ui::Image& i) { i.SetPreserveAspect(false); });
    // A filled image shows as much of its shape as the fill amount says, here from empty. Aspect
    // is not preserved because the bar must take the panel's 120 by 22 shape.
    b.Image("Fill", Sprite::Shape("shape/rounded?r=11"), kAccent).Stretch().RaycastTarget(false).With<ui::Image>([](ui::Image& i) {
        i.SetPreserveAspect(false);
        i.SetType(ui::Image::Type::Filled);
        i.SetFillMethod(ui::Image::FillMethod::Horizontal);
        i.SetFillAmount(0);
    });
    // Binds the Fill image, the last thing made; an image added between the two would be bound
    // instead.
    b.Bind(button._barImage);
    // Each mark is 3 wide and as high as the bar, hidden and still at the left edge. They are
    // collected in _segmentRectTransforms in index order, and whoever shows them has to place them
    // first.
    for (int i = 0; i < kTownBarMarks; ++i) {
        b.Image("Mark" + std::to_string(i), kPanel).Anchor({0, 0}, {0, 1}).Size({3, 0}).RaycastTarget(false).Active(false);
        b.Bind(button._segmentRectTransforms);
    }
    b.End();
    b.Image("Notif", Sprite::Shape("shape/circle"), Color::FromBytes(226, 60, 60)).Anchor({1, 1}).Pos({-14, -14}).Size({30, 30}).RaycastTarget(false).Active(false);
    button._notifGO = &b.Last();
    b.End();
    home._townBuildButton = &button;
}

// The town screen over the home tab: the town's own view, its name and a way back.
void BuildTownScreen(ui::ViewBuilder& b, HomeManager& home, TownManager& town) {
    // Starts hidden, while HomeView starts visible. The two go into separate lists, _townMenuGOs
    // and _homeMenuGOs, so that HomeManager can tell the two sets of objects apart.
    b.Panel("TownScreen").Stretch().Active(false);
    home._townMenuGOs.push_back(&b.Last());
    // Left as a raycast target, unlike the decorative images here, because taps on the empty town
    // have to land on something.
    b.Image("Backdrop", Color::FromBytes(214, 236, 214)).Stretch().With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Bind(town._backgroundImage);
    // The town's picture: a tap that meets only this reaches the town camera.
    b.Last().SetLayer(TownCameraManager::kTownPictureLayer);
    // Between the ribbon and the town's person bar, so no part of the town is hidden behind the bar.
    b.Panel("Towns").Stretch({20, 20, 120, 150});
    // Kept by reference because the panel is closed before OldTownScreen::Build runs: by then
    // b.Container() is TownScreen again, and the towns' area is passed separately.
    engine::SceneObject& towns = b.Last();
    b.End();
    OldTownScreen::Build(b.Container(), towns, town);
    b.Panel("Ribbon").Top(120).Group();
    // Group() puts the CanvasGroup on the ribbon, so the lookup has to come after it. The ribbon's
    // height of 120 equals the top inset of Towns above; change both together.
    town._closeCanvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    b.Image("Bar", Color::FromBytes(96, 150, 96)).Stretch().RaycastTarget(false);
    b.Text("Title", "Town", 46).Stretch({130, 130, 0, 0}).Color(kPanel).RaycastTarget(false).Bind(town._townNameText);
    b.Button("Close", "✕").Anchor({1, 0.5f}).Pos({-70, 0}).Size({90, 90}).Color(kInk).Bind(town._closeButton);
    b.End();
    // Built after the ribbon so that the tutorial lies over it.
    OldTownScreen::BuildTutorial(b.Container(), town);
    b.End();
}

// Expects the tab's content panel to be open and to be the last object made, since the town
// objects are parented to b.Last(). HomeManager's banner handler must be set already, because it
// is copied on to the snowman manager below.
void BuildHomeTab(ui::ViewBuilder& b, HomeManager& home) {
    // The town's managers hang on the tab itself, outside HomeView and TownScreen, so hiding
    // either view does not switch them off.
    auto& townObject = engine::SceneObject::CreateUI("TownManager", &b.Last());
    auto& town = townObject.AddComponent<TownManager>();
    // The canvas is found by walking up the parents, which works because Build adds the Canvas
    // component before any tab is made.
    town._cameraManager = &townObject.AddComponent<TownCameraManager>();
    // The town is laid out on the menu's canvas, so taps reach it through that canvas.
    town._cameraManager->_townCanvas = townObject.GetComponentInParent<engine::Canvas>();
    for (const char* key : TownAssets::OldTownKeys) town._town2AssetReferences.push_back(key);
    auto& hunt = townObject.AddComponent<EventManager>();
    auto& eggPool = engine::SceneObject::CreateUI("EggPool", &townObject);
    // An inactive parent keeps everything stored under it hidden.
    eggPool.SetActive(false);
    hunt._eventItemPoolParent = &eggPool.GetTransform();
    town.eventManager = &hunt;
    home._townManager = &town;
    b.Panel("HomeView").Stretch();
    home._homeMenuGOs.push_back(&b.Last());
    // Pushed in index order, so _nodes runs from the bottom of the path to the top.
    for (int i = 0; i < kPathNodes; ++i) home._nodes.push_back(&BuildPathNode(b, i));
    // On the tab's bottom edge, so it stays clear of the tab bar when the banner lifts the menu.
    b.Panel("PlayButton").Anchor({0.5f, 0}).Pos({0, 80}).Size({380, 116});
    auto& play = b.Last().AddComponent<HomePlayButton>();
    // Negative insets make the border 8 larger on each side than the button, 396 by 132 around 380
    // by 116. It is made first, so only that rim shows. A radius of 58 is half the button's
    // height, which gives round ends.
    b.Image("Border", Sprite::Shape("shape/rounded?r=58"), Color::FromBytes(255, 214, 90)).Stretch({-8, -8, -8, -8}).RaycastTarget(false).With<ui::Image>(
        [](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Bind(play._borderImage);
    b.Button("Button", "").Stretch().Color(kAccent).Bind(play._button);
    // The button brings its own child named Label. It is enlarged here and becomes the level text,
    // so no second text is needed.
    b.Do([&play](engine::SceneObject& o) {
        auto* label = ui::FindChildChecked<ui::Text>(o, "Label");
        if (label) label->SetFontSize(46);
        play._levelText = label;
    });
    b.End();
    // Decoration by level type: Normal has an empty sprite, Hard uses the same rounded shape as
    // the border.
    play._decors.push_back({"Normal", ProgressNodeType::Normal, {}, {}});
    play._decors.push_back({"Hard", ProgressNodeType::Hard, Sprite::Shape("shape/rounded?r=58"), {}});
    home._playButton = &play;
    // Above Play.
    OfferButtonHolder::BuildRow(b.Container(), "old_home", 3, {0.5f, 0}, {0, 340});
    // The cursor overlaps the right end of Play, so it must not be a raycast target or it would
    // take the tap it points to.
    b.Image("PlayFingerCursor", Sprite::Emoji("👆")).Anchor({0.5f, 0}).Pos({215, 55}).Size({80, 80}).RaycastTarget(false);
    home._playFingerCursor = &b.Last();
    // Under the town button (BuildTownButton), its tip on the button's lower edge.
    b.Image("TownFingerCursor", Sprite::Emoji("👆")).Anchor({1, 0.5f}).Pos({-95, 75}).Size({80, 80}).RaycastTarget(false).Active(false);
    home._townFingerCursor = &b.Last();
    // Mirrors the town button on the other side: same height and size, 95 in from the left instead
    // of from the right. It starts hidden.
    b.Panel("RaceButton").Anchor({0, 0.5f}).Pos({95, 180}).Size({150, 170}).Active(false);
    auto& race = b.Last().AddComponent<RaceHomeButton>();
    home._raceButton = &race;
    b.Button("Button", "").Stretch().Color(kPanel).Bind(race._button);
    b.Image("Flag", Sprite::Emoji("🏁")).Anchor({0.5f, 1}).Pos({0, -56}).Size({88, 88}).RaycastTarget(false);
    race._pulseTarget = &b.Last();
    b.Panel("Line").Anchor({0.5f, 0}).Pos({0, 30}).Size({140, 40});
    race._descriptionGO = &b.Last();
    b.Image("Icon", Sprite::Emoji("⏱️")).Anchor({0, 0.5f}).Pos({20, 0}).Size({30, 30}).RaycastTarget(false).Bind(race._iconImage);
    b.Text("Text", "", 24).Anchor({0, 0}, {1, 1}).Size({-8, 28}).Color(kInk).RaycastTarget(false).Bind(race._text);
    b.End();
    // Two icons for the one image beside the text; the image starts with the time icon.
    race._timeIconSprite = Sprite::Emoji("⏱️");
    race._cooldownIconSprite = Sprite::Emoji("⏳");
    b.Image("Notif", Sprite::Shape("shape/circle"), Color::FromBytes(226, 60, 60)).Anchor({1, 1}).Pos({-14, -14}).Size({30, 30}).RaycastTarget(false).Active(false);
    race._notifGO = &b.Last();
    b.End();
    // The snowman builder's button sits under the town button.
    auto& snowman = Xmas23Button::Build(b.Container());
    // The builder gives the button its own layout, which is replaced here. The right-hand column
    // has centres at 180, -10 and -200, a step of 190 that leaves 20 between buttons 170 high.
    snowman.GetSceneObject().GetRectTransform()->SetAnchors({1, 0.5f}, {1, 0.5f});
    snowman.GetSceneObject().GetRectTransform()->SetAnchoredPosition({-95, -10});
    snowman.GetSceneObject().GetRectTransform()->SetSizeDelta({150, 170});
    home._xmas23Button = &snowman;
    // The advent calendar's button under the snowman's.
    auto& calendar = Xmas23CalButton::Build(b.Container());
    calendar.GetSceneObject().GetRectTransform()->SetAnchors({1, 0.5f}, {1, 0.5f});
    calendar.GetSceneObject().GetRectTransform()->SetAnchoredPosition({-95, -200});
    calendar.GetSceneObject().GetRectTransform()->SetSizeDelta({150, 170});
    home._xmas23CalButton = &calendar;
    // Its popup parent is not set here: that object lies directly on the canvas and is made later
    // in Build.
    home._menuXmas23Manager = &home.GetSceneObject().AddComponent<MenuXmas23Manager>();
    home._menuXmas23Manager->_bannerHandler = home._mainMenuBannerHandler;
    BuildTownButton(b, home);
    // The running events' buttons line up under the race button.
    b.Panel("EventButtons").Anchor({0, 0.5f}).Pivot({0.5f, 1}).Pos({95, 75}).Size({150, 356}).Vertical(16);
    auto& spawner = b.Last().AddComponent<EventButtonSpawner>();
    // One button for each type listed. The column's height of 356 is room for two buttons of 170
    // and the gap of 16, so a third type needs a taller panel.
    spawner.eventTypes = {config::EventType::CalendarEvent, config::EventType::TownCollectEvent};
    b.End();
    b.End();  // HomeView
    // A sibling of HomeView, not a child, so the town can show while the home view is hidden.
    BuildTownScreen(b, home, town);
    // The event-currency fly-in starts mid-screen.
    b.Panel("EventCurrencyFlyIn").Stretch();
    auto& spawnerObject = b.Last();
    auto& flyIn = spawnerObject.AddComponent<SpawnExplodeSpawner>();
    // The flying icons are parented to this full-size panel, which is made after both views and so
    // lies over them.
    flyIn._spawnEffectTemplate = SpawnEffect::IconTemplate("EventFlyIcon", "🧧", 56);
    flyIn._parentTransform = &spawnerObject.GetTransform();
    home._eventCurrencySpawnExploder = &flyIn;
    b.Panel("EventCurrencySpawnRef").Anchor({0.5f, 0.5f}).Size({10, 10});
    home._eventCurrencySpawnRef = &b.Last().GetTransform();
    b.End();
    b.End();
    // The check only logs; the tab is kept as built and the scene goes on loading.
    if (!home.HasValidNodes()) engine::Log::Error("Home", "the home scene's level path is refused");
}

// Both views go straight on the canvas instead of into the home tab, so they cover the header and
// the tab bar as well.
void BuildEggHuntViews(engine::SceneObject& canvas, EventManager& hunt) {
    // Anchors at opposite corners with a zero size delta make the object exactly as large as the
    // canvas, whatever the screen size.
    auto fullScreen = [&canvas](const char* name) -> engine::SceneObject& {
        auto& o = engine::SceneObject::CreateUI(name, &canvas);
        o.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
        o.GetRectTransform()->SetSizeDelta({0, 0});
        return o;
    };
    // The window gets one row for each regular reward, counted once at build time.
    const int rows = static_cast<int>(EventManager::easterConfig().RegularRewards.size());
    hunt.easterEventWindow = &Easter24EventWindow::BuildInto(fullScreen(EventWindowExtensions::TownCollectMain), rows);
    hunt.easterInfoPopup = &Easter24InfoPopup::BuildInto(fullScreen(EventWindowExtensions::TownInfo));
}

// The claim screen over everything, and the coins and hammers that fly from it into the header.
void BuildClaimReward(engine::SceneObject& canvas, MainMenuManager& menu) {
    // Without a claim manager nothing is built and the links below are skipped. The function
    // copies the currency views and managers out of the menu, so it must run after the header and
    // the tab managers exist.
    auto* claim = menu._claimRewardManager.Get();
    if (!claim) return;
    claim->_claimView = &ClaimRewardView::Build(canvas);
    auto& flying = engine::SceneObject::CreateUI("ClaimFlyingIcons", &canvas);
    flying.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    flying.GetRectTransform()->SetSizeDelta({0, 0});
    auto& anim = flying.AddComponent<RewardAnimUtil>();
    // Each tuple carries the address of the field to fill, so writing through it reaches anim
    // although the tuple itself is a copy. Both fields must have the same type for the list to
    // compile. The name is used twice: for the object and, as in "ClaimFlyIconCoins", for the
    // template.
    for (auto [field, name, emoji] : {std::tuple{&anim._hardCurrencyExploder, "Coins", "🪙"}, std::tuple{&anim._townCurrencyExploder, "Hammers", "🔨"}}) {
        auto& o = engine::SceneObject::CreateUI(name, &flying);
        o.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
        o.GetRectTransform()->SetSizeDelta({0, 0});
        auto& spawner = o.AddComponent<SpawnExplodeSpawner>();
        spawner._spawnEffectTemplate = SpawnEffect::IconTemplate(std::string("ClaimFlyIcon") + name, emoji, 60);
        spawner._parentTransform = &o.GetTransform();
        *field = &spawner;
    }
    // The header's counters are where the flying coins and hammers are headed.
    anim._hardCurrencyView = menu._hardCurrencyView;
    anim._townCurrencyView = menu._townCurrencyView;
    claim->_rewardAnimUtil = &anim;
    // Challenges and stories reach the claim screen through their star bar sequence, the daily
    // challenge directly. Each manager is tested on its own, so a missing one does not stop the
    // others.
    if (auto* challenges = menu._challengeManager.Get()) challenges->_starBarSequence._claimRewardManager = claim;
    if (auto* stories = menu._storyManager.Get()) stories->_starBarSequence._claimRewardManager = claim;
    if (auto* daily = menu._menuDailyChallengeManager.Get()) daily->_claimRewardManager = claim;
    claim->_hardCurrencyView = menu._hardCurrencyView;
    claim->_townCurrencyView = menu._townCurrencyView;
}

}  // namespace

// Nothing is built here: Build is passed as a function for the registry to call. The event buttons
// and the calendar manager register themselves alongside the scene.
void MainMenuScene::Register(engine::Registry& registry) {
    registry.AddScene(kSceneName, Build);
    CalendarTownButton::Register(registry);
    CalendarEventButton::Register(registry);
    TownCollectMenuButton::Register(registry);
    CalendarMenuManager::Register(registry);
}

// The order of the steps matters: managers, then tab contents, header, tab bar and finally popups.
// Each later step reads pointers stored by an earlier one.
void MainMenuScene::Build(engine::Scene&) {
    // Declared first so that it lives until Build returns and is destroyed after the other locals,
    // with every link between objects already made.
    engine::BuildHold hold;
    OfferPopupContainer::Create();
    auto& cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(6.4f);
    camera.SetBackgroundColor(kBackground);

    auto& canvas = engine::SceneObject::CreateUI("MainMenuCanvas");
    canvas.AddComponent<engine::Canvas>();
    auto& menu = canvas.AddComponent<MainMenuManager>();
    menu._uiCameras.push_back(&cameraObject);
    ui::ViewBuilder b(canvas);
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});

    // While the banner shows, the menu sits above it and the band under the tab bar reaches down behind it.
    b.Image("BannerBand", kPanel).Bottom(110).RaycastTarget(false);
    // Kept now because Last() moves on with the next object. The band is a sibling of SafeArea,
    // not a child, so lifting the menu does not carry the band with it.
    engine::Ref<engine::RectTransform> band = b.Last().GetRectTransform();
    b.Panel("SafeArea").Stretch();
    engine::Ref<engine::RectTransform> safeArea = b.Last().GetRectTransform();

    // Tab contents between the header and the bar; only the active tab's shows.
    b.Panel("Tabs").Stretch({0, 0, kHeaderHeight, kTabBarHeight});
    auto& tabs = b.Last();
    // The managers sit beside the content panels, not inside them: the panels are switched off
    // when their tab is not showing, and the managers must not go with them.
    auto& managers = engine::SceneObject::CreateUI("TabManagers", &tabs);
    menu._challengeManager = &managers.AddComponent<MenuChallengeManager>();
    menu._storyManager = &managers.AddComponent<MenuStoryManager>();
    menu._menuShopManager = &managers.AddComponent<MenuShopManager>();
    menu._menuSkinManager = &managers.AddComponent<MenuSkinManager>();
    menu._menuDailyChallengeManager = &managers.AddComponent<MenuDailyChallengeManager>();
    menu._claimRewardManager = &managers.AddComponent<MenuClaimRewardManager>();
    menu._bannerHandler = &managers.AddComponent<MainMenuBannerHandler>();
    // The handler treats the two differently: the safe area is in the list of rects to inset, the
    // band in the list of rects whose height changes.
    menu._bannerHandler->_safeAreaRects.push_back(safeArea);
    menu._bannerHandler->_heightRects.push_back(band);
    // Holds one entry for each row of kTabs, in the same order, for the tab bar loop to read by
    // index.
    std::vector<engine::SceneObject*> contents;
    for (const TabLook& tab : kTabs) {
        if (!tab.content) {
            // The empty entry keeps the indexes in step; without it the challenge button would be
            // missing from its place and each later tab would link to its neighbour's content.
            contents.push_back(nullptr);
            continue;
        }
        b.Panel(tab.content).Stretch().Active(false);
        contents.push_back(&b.Last());
        // Converted to std::string because comparing two const char* values would compare
        // addresses, not text.
        if (std::string(tab.navName) == "nav_home") {
            menu._homeManager = &b.Last().AddComponent<HomeManager>();
            // Has to be set before BuildHomeTab, which reads it.
            menu._homeManager->_mainMenuBannerHandler = menu._bannerHandler;
            menu._homeManager->_calendarMenuParent = &b.Last();
            BuildHomeTab(b, *menu._homeManager);
        } else if (std::string(tab.navName) == "nav_challenge") {
            ChallengeTabLayout::Build(b.Last(), *menu._challengeManager);
        } else if (std::string(tab.navName) == "nav_daily_challenge") {
            DailyChallengeTabLayout::Build(b.Last(), *menu._menuDailyChallengeManager);
        } else if (std::string(tab.navName) == "nav_story") {
            MenuStoryManager::BuildTab(b.Last(), *menu._storyManager);
        } else if (std::string(tab.navName) == "nav_skin") {
            MenuSkinManager::BuildTab(b.Last(), *menu._menuSkinManager);
        } else {
            // Plain title and icon for a table row that has content but no builder of its own
            // above.
            b.Text("Title", tab.label, 56).Anchor({0.5f, 0.5f}).Pos({0, 120}).Size({600, 90}).Color(kInk);
            TextLocalizable::Follow(*b.Get<ui::Text>(), tab.labelId);
            b.Image("Icon", Sprite::Emoji(tab.icon)).Anchor({0.5f, 0.5f}).Pos({0, -40}).Size({180, 180}).RaycastTarget(false);
        }
        b.End();
    }
    b.End();

    BuildHeader(b, menu);

    b.Panel("TabBar").Bottom(kTabBarHeight).Horizontal(0, {}, ui::TextAnchor::MiddleCenter);
    // Kept out of the horizontal layout, which would otherwise give the background a column of its
    // own beside the buttons.
    b.Image("Bar", kPanel).Stretch().IgnoreLayout().RaycastTarget(false);
    // Advanced inside the condition in the loop, so it also moves on for a tab without content and
    // stays level with the table.
    size_t i = 0;
    for (const TabLook& tab : kTabs) {
        // Equal flexible widths share the bar between the visible buttons: six would be 120 wide
        // at 720, five 144.
        b.Panel(std::string("Nav_") + tab.label).Flexible(1, 1);
        auto& nav = b.Last().AddComponent<MenuNavButton>();
        nav._navName = tab.navName;
        if (engine::SceneObject* content = contents[i++]) nav._linkedGOs.push_back(content);
        nav._backgroundActiveSprite = Sprite::Shape("shape/rounded?r=30");
        nav._backgroundInactiveSprite = Sprite::Shape("shape/outline?r=30&w=3");
        b.Image("Background", nav._backgroundInactiveSprite, kMuted).Stretch({6, 6, 10, 10}).Bind(nav._backgroundImage);
        // The button goes on the Background image's own object, so the area that takes the tap is
        // the image that shows the pressed state.
        b.Do([&nav](engine::SceneObject& o) {
            auto& button = o.AddComponent<ui::Button>();
            button.SetTargetGraphic(o.GetComponent<ui::Image>());
            nav._button = &button;
        });
        b.Image("Icon", Sprite::Emoji(tab.icon)).Anchor({0.5f, 0.5f}).Pos(nav._iconInactivePos).Size(nav._iconInactiveSize).RaycastTarget(false).Bind(nav._iconRectTransform);
        nav._iconActivePos = {0, 22};
        nav._iconActiveSize = {96, 96};
        nav._iconInactivePos = {0, 8};
        nav._iconInactiveSize = {80, 80};
        b.Text("Label", tab.label, 26).Anchor({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos({0, 10}).Size({0, 36}).Color(kInk).RaycastTarget(false).Bind(nav._navText);
        TextLocalizable::Follow(*nav._navText, tab.labelId);
        // By the icon, where the upright bar's corner puts it: a wider button must not carry it away.
        b.Image("Notif", Sprite::Shape("shape/circle"), Color::FromBytes(226, 60, 60)).Anchor({0.5f, 1}).Pos({38, -22}).Size({26, 26}).RaycastTarget(false).Active(false);
        nav._notifGO = &b.Last();
        // The shop tab opens the shop; its dot says some flagged slot can be taken now.
        if (std::string(tab.navName) == "nav_shop") nav.GetSceneObject().AddComponent<ShopNotificationIcon>()._icon = nav._notifGO;
        b.End();
        // Includes the shop's button, in table order, even though it links to no content.
        menu._navButtons.push_back(&nav);
    }
    b.End();
    b.End();  // SafeArea

    // The snowman builder opens over the menu, under the shop and the menu's popups.
    auto& xmasParent = engine::SceneObject::CreateUI("Xmas23PopupParent", &canvas);
    xmasParent.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    xmasParent.GetRectTransform()->SetSizeDelta({0, 0});
    // Hidden until the snowman builder is opened, so the full-screen parent does not cover the
    // menu.
    xmasParent.SetActive(false);
    if (auto* home = menu._homeManager.Get(); home && home->_menuXmas23Manager) home->_menuXmas23Manager->_popupParentTransform = &xmasParent;
    // The advent calendar and its gift view, over the menu like the snowman builder.
    if (auto* home = menu._homeManager.Get()) {
        // Added here and not in BuildHomeTab because its two views belong on the canvas, over the
        // tab bar. The claim view is built after the calendar window so that it lies on top of it.
        auto& flow = home->GetSceneObject().AddComponent<Xmas23CalendarFlow>();
        flow._button = home->_xmas23CalButton;
        flow._window = &Xmas23Calendar::Build(canvas);
        flow._claimView = &Xmas23CalClaimView::Build(canvas);
        home->_xmas23CalendarFlow = &flow;
    }

    // The egg hunt's ladder and its information popup, over the menu and under the shop's purchase dialog.
    if (auto* home = menu._homeManager.Get())
        if (TownManager* town = home->_townManager.Get())
            if (EventManager* hunt = town->eventManager.Get()) BuildEggHuntViews(canvas, *hunt);

    // The shop's own popup waits hidden over everything.
    ShopPopup::Build(canvas);
    // The menu's own popups, hidden until the home popup queue or a button asks for them.
    menu._dailyRewardPopup = &DailyRewardPopup::Build(canvas);
    menu._raceOfferPopup = &RaceOfferPopup::Build(canvas);
    menu._raceProgressPopup = &RaceProgressPopup::Build(canvas);
    menu._raceResultPopup = &RaceResultPopup::Build(canvas);
    menu._raceCooldownPopup = &RaceCooldownPopup::Build(canvas);
    menu._dailyChallengeOfferPopup = &DailyChallengeOfferPopup::Build(canvas);
    // Comes after the popups so that the claim screen and its flying icons lie over them.
    BuildClaimReward(canvas, menu);
    // Left until last because it needs both the town from the home tab and the coin counter from
    // the header.
    if (auto* home = menu._homeManager.Get())
        if (TownManager* town = home->_townManager.Get()) OldTownScreen::WireCoins(canvas, *town, menu._hardCurrencyView.Get());
}

}  // namespace kinloom
