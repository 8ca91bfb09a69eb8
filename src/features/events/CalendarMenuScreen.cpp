// The event town screen's layout, for 720×1280: the town in the middle, the title ribbon, the balance and the
// gift bar above it, the person bar and the add-person button below it, and the balloon, the choice view,
// the recommend-play popup, the gift panel and the completion view over everything.
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/events/CalendarBar.h"
#include "features/events/CalendarClaimRewardView.h"
#include "features/events/CalendarMenuManager.h"
#include "features/events/CalendarTownCompleteView.h"
#include "features/town/BuildingDescView.h"
#include "features/town/RecommendPlayPopup.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownBirthAnimator.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonBarTab.h"
#include "features/town/TownPersonDragger.h"
#include "features/town/TownPersonReturner.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "game/CurrencyView.h"

namespace kinloom {

namespace {

using engine::Color;
using engine::Sprite;
namespace ui = engine::ui;

const Color kInk = Color::FromBytes(70, 52, 44);
const Color kPanel = Color::FromBytes(255, 248, 236);

// The bar's three gifts at 7, 14 and 21 built buildings, each a third of the bar.
const std::vector<CalendarBar::Segment> kGiftSegments{{1, 7, 0, 1.f / 21}, {8, 14, 1.f / 3, 1.f / 21}, {15, 21, 2.f / 3, 1.f / 21}};

void BuildScreen(engine::SceneObject& root, Color backdrop, Color accent) {
    root.SetName("CalendarTownMenu");
    auto& menu = root.AddComponent<CalendarMenuManager>();
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetSizeDelta({0, 0});
    b.Image("Backdrop", backdrop).Stretch();
    // The town's picture: a tap that meets only this reaches the town camera.
    b.Last().SetLayer(TownCameraManager::kTownPictureLayer);
    b.Panel("SafeArea").Stretch();
    menu._safeAreaRects.push_back(b.Last().GetRectTransform());
    // Between the gift bar and the person bar's tabs.
    b.Panel("Town").Stretch({20, 20, 360, 340});
    menu._townParent = b.Last().GetRectTransform();
    b.End();

    // What fades away while the finished town shows itself.
    b.Panel("Hud").Stretch().Group().Bind(menu._canvasGroup);
    b.Panel("Ribbon").Top(150);
    b.Image("Bar", accent).Stretch().RaycastTarget(false);
    b.Text("Title", "Event Town", 46).Stretch({130, 130, 0, 40}).Color(kPanel).RaycastTarget(false).Bind(menu._titleText);
    b.Text("Timer", "-", 28).Anchor({0.5f, 0}).Pos({0, 28}).Size({300, 40}).Color(kPanel).RaycastTarget(false).Bind(menu._timerText);
    b.Button("Close", "✕").Anchor({1, 0.5f}).Pos({-70, 0}).Size({96, 96}).Color(kInk).Bind(menu._closeButton);
    b.Button("Help", "?").Anchor({0, 0.5f}).Pos({70, 0}).Size({80, 80}).Color(kInk).Bind(menu._tooltipButton);
    b.End();
    b.Panel("Currency").Anchor({0, 1}).Pos({140, -195}).Size({220, 64});
    auto& counter = b.Last().AddComponent<CurrencyView>();
    b.Image("Pill", Sprite::Shape("shape/rounded?r=32"), kPanel).Stretch().RaycastTarget(false).With<ui::Image>(
        [](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Image("Icon", Sprite::Emoji("🧧")).Anchor({0, 0.5f}).Pos({36, 0}).Size({46, 46}).RaycastTarget(false).Bind(counter._iconRectTransform);
    b.Text("Amount", "0", 32).Stretch({66, 10, 0, 0}).Color(kInk).RaycastTarget(false).Bind(counter._currencyText);
    b.End();
    menu._eventCurrencyView = &counter;
    b.Panel("GiftBar").Anchor({0.5f, 1}).Pos({20, -290}).Size({560, 110});
    menu._bar = &CalendarBar::BuildInto(b.Last(), kGiftSegments);
    b.End();

    b.Panel("PersonBar").Bottom(150, 130).Bind(menu._personBarGO);
    b.Image("Back", Sprite::Shape("shape/rounded?r=30"), kPanel).Stretch({20, 170, 0, 0}).RaycastTarget(false).With<ui::Image>(
        [](ui::Image& i) { i.SetPreserveAspect(false); });
    // Cards keep their own size: a card the row squeezed to nothing could not be taken by the finger.
    b.Panel("Persons").Stretch({30, 180, 10, 10}).Horizontal(8, {10, 0, 0, 0}, ui::TextAnchor::MiddleLeft).With<ui::HorizontalLayoutGroup>(
        [](ui::HorizontalLayoutGroup& g) { g.SetControlChildSize(false, false); });
    menu._personBarContent = b.Last().GetRectTransform();
    b.End();
    // The filters above the bar: everybody, men, women, persons with a job.
    b.Panel("Tabs").Anchor({0, 1}).Pivot({0, 0}).Pos({40, 0}).Size({460, 50}).Horizontal(6, {}, ui::TextAnchor::LowerLeft).With<ui::HorizontalLayoutGroup>(
        [](ui::HorizontalLayoutGroup& g) { g.SetControlChildSize(false, false); });
    const struct {
        const char* name;
        const char* label;
        const char* key;
        bool male, female, job;
    } tabs[] = {{"All", "All", "town.tab.all", false, false, false},
                {"Men", "Men", "town.tab.men", true, false, false},
                {"Women", "Women", "town.tab.women", false, true, false},
                {"Jobs", "Jobs", "town.tab.jobs", false, false, true}};
    for (const auto& t : tabs) {
        b.Button(t.name, t.label).Size({110, 50}).Color(kInk);
        auto& tab = b.Last().AddComponent<TownPersonBarTab>();
        tab._button = b.Last().GetComponent<ui::Button>();
        tab._bgImage = b.Last().GetComponent<ui::Image>();
        if (auto* label = b.Last().GetComponentInChildren<ui::Text>()) {
            // Some languages' words are wider than the tab: they shrink rather than run over its edges.
            label->SetFontSize(24).SetWrap(false).SetAutoSize(true, 14, 24);
            label->SetColor(kInk);
            tab._localizables.push_back(TextLocalizable::Attach(engine::Ref<ui::Text>(label), t.key));
        }
        tab._activeColor = kPanel;
        tab._inactiveColor = Color::FromBytes(220, 200, 180);
        tab.isMale = t.male;
        tab.isFemale = t.female;
        tab.isOccupation = t.job;
        menu._personBarTabs.push_back(&tab);
    }
    b.End();
    b.Button("AddPerson", "+").Anchor({1, 0.5f}).Pos({-85, 0}).Size({140, 130}).Color(accent).Bind(menu._addPersonButton);
    b.Text("Cost", "0", 28).Anchor({1, 0.5f}).Pos({-85, -40}).Size({120, 36}).Color(kPanel).RaycastTarget(false).Bind(menu._addPersonCostText);
    b.End();  // PersonBar
    b.Panel("CompleteRibbon").Anchor({0.5f, 0}).Pos({0, 200}).Size({520, 110}).Active(false).Bind(menu._completeRibbonGO);
    b.Image("Back", Sprite::Shape("shape/rounded?r=40"), accent).Stretch().RaycastTarget(false).With<ui::Image>(
        [](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Text("Text", "Town complete!", 44).Stretch().Color(kPanel).RaycastTarget(false);
    b.End();
    b.Button("Play", "Play").Anchor({0.5f, 0}).Pos({0, 65}).Size({320, 100}).Color(accent).Bind(menu._playButton);
    b.End();  // Hud
    b.End();  // SafeArea

    menu._buildDescView = &BuildingDescView::BuildInto(root);
    menu._birthDescView = &BuildingDescView::BuildInto(root);
    menu._birthDescView->GetSceneObject().SetName("BirthBalloon");
    // Over the balloon, so the dragged card is seen above its slots.
    TownPerson* copy = engine::Instantiate<TownPerson>(TownPerson::Template(), &root);
    copy->GetSceneObject().SetName("DragPerson");
    copy->SetCanvasGroupAlpha(0);
    copy->SetCanvasGroupBlockRaycast(false);
    menu._buildDragPerson = copy;
    menu._cameraManager = &root.AddComponent<TownCameraManager>();
    menu._townPersonDragger = &root.AddComponent<TownPersonDragger>();
    auto& returner = root.AddComponent<TownPersonReturner>();
    returner._dragPerson = copy;
    returner._tempParent = &root.GetTransform();
    menu._personReturner = &returner;
    menu._birthChoiceView = &TownBirthChoiceView::BuildInto(root);
    // Above the choice view, so a picked candidate is seen leaving it for the bar.
    b.Panel("Births").Stretch().RaycastTarget(false);
    engine::Transform& births = b.Last().GetTransform();
    b.Image("Shine", Sprite::Emoji("\u2728")).Anchor({0.5f, 0.5f}).Size({220, 220}).RaycastTarget(false).Group();
    engine::CanvasGroup* shine = b.Last().GetComponent<engine::CanvasGroup>();
    b.End();
    auto& birth = root.AddComponent<TownBirthAnimator>();
    birth._parentTransform = &births;
    birth._shineCanvasGroup = shine;
    birth._addNormalOneShotPlayer = &OneShotAudioPlayer::Create(root, "AddPersonSound", "coin_tick");
    birth._addHighlightOneShotPlayer = &OneShotAudioPlayer::Create(root, "AddSpecialPersonSound", "fanfare");
    menu._birthAnimator = &birth;
    menu._recommendPlayPopup = &RecommendPlayPopup::Build(root);
    menu._claimView = &CalendarClaimRewardView::BuildInto(engine::SceneObject::CreateUI("GiftPanel", &root));
    menu._completeView = &CalendarTownCompleteView::BuildInto(engine::SceneObject::CreateUI("CompleteView", &root));
    menu._pickPersonOneShotPlayer = &OneShotAudioPlayer::Create(root, "PickSound", "click");
    menu._personCorrectOneShotPlayer = &OneShotAudioPlayer::Create(root, "CorrectSound", "chime");
    menu._personWrongOneShotPlayer = &OneShotAudioPlayer::Create(root, "WrongSound", "buzz");
    menu._balloonShowOneShotPlayer = &OneShotAudioPlayer::Create(root, "BalloonSound", "pop");
    menu._buildOneShotPlayer = &OneShotAudioPlayer::Create(root, "BuildSound", "whoosh");
    menu._buildingTwitchOneShotPlayer = &OneShotAudioPlayer::Create(root, "TwitchSound", "pop");
}

}  // namespace

void CalendarMenuManager::Register(engine::Registry& registry) {
    registry.AddPrefab({kAssetKey, [](engine::SceneObject& root) {
                            BuildScreen(root, Color::FromBytes(250, 232, 214), Color::FromBytes(200, 90, 70));
                        }, true});
    // The lantern festival dresses the screen in its own red and gold.
    registry.AddPrefab({std::string(kAssetKey) + "_cny", [](engine::SceneObject& root) {
                            BuildScreen(root, Color::FromBytes(255, 238, 200), Color::FromBytes(170, 30, 40));
                        }, true});
}

}  // namespace kinloom
