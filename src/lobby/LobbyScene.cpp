/*
 * Builds the lobby scene in code: camera, canvas, the five sections, footer, header and the layer
 * for windows opened later. Build creates the objects from the outside in, and the Build helpers
 * fill the public refs of the components they add, so a view is complete before it is handed on.
 * The finished views are then entered in UIRoot, and the scene's lifetime scope is created last
 * from those same objects. Siblings are drawn in the order they are created, so the order of the
 * calls is also the layering.
 */
#include "lobby/LobbyScene.h"

#include <memory>
#include <string>
#include <vector>

#include "app/GlobalLifetimeScope.h"
#include "app/MainLifetimeScope.h"
#include "app/Section.h"
#include "app/SectionWindow.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/challenges/CalendarWindow.h"
#include "features/race/RaceHomeButtonNew.h"
#include "features/stories_skins_shop/SkinWindow.h"
#include "features/stories_skins_shop/StoryWindow.h"
#include "features/town/BuildingSelectionWindow.h"
#include "features/town/NotEnoughHammersWindow.h"
#include "features/town/PersonSelectionWindow.h"
#include "features/town/TownBackground.h"
#include "features/town/TownWindow.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/FingerCursor.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "lobby/BuildButton.h"
#include "lobby/FooterArea.h"
#include "lobby/GameModeNode.h"
#include "lobby/HeaderArea.h"
#include "lobby/HomeNode.h"
#include "lobby/MenuButton.h"
#include "lobby/NotEnoughCoinsWindow.h"
#include "lobby/PlayButton.h"
#include "lobby/PlayWindow.h"
#include "lobby/PurchaseSuccessWindow.h"
#include "lobby/ShopHeader.h"
#include "lobby/TownInfoArea.h"
#include "lobby/UIRoot.h"
#include "platform/BannerSafeArea.h"
#include "liveops/OfferBanners.h"
#include "liveops/OfferButtons.h"
#include "liveops/OfferPopupContainer.h"

namespace kinloom {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Sprite;
using engine::Vec2;
using Type = SectionWindow::SectionType;
namespace ui = engine::ui;

const Color kInk = Color::FromBytes(88, 58, 44);
const Color kCream = Color::FromBytes(255, 248, 236);
const Color kGrey = Color::FromBytes(196, 182, 168);
const Color kGold = Color::FromBytes(246, 190, 80);
const Color kGreen = Color::FromBytes(108, 186, 104);
const Color kRose = Color::FromBytes(234, 120, 152);
const Color kRed = Color::FromBytes(222, 88, 72);
const Color kFooter = Color::FromBytes(122, 78, 58);

constexpr float kFooterHeight = 150;
constexpr float kNodeSize = 132;

// A shape that fills its rect (the builder's images keep their sprite's aspect, which suits emoji only).
ui::ViewBuilder& Fill(ui::ViewBuilder& b, std::string name, const Sprite& sprite, Color tint) {
    return b.Image(std::move(name), sprite, tint).With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
}

// Remembers the English text as the original value for translation. The object must already carry
// its Text, because the component is looked up here and not created.
TextLocalizable& Translated(SceneObject& textObject, const std::string& english) {
    auto& l = textObject.AddComponent<TextLocalizable>();
    l._uiText = textObject.GetComponent<ui::Text>();
    l._origTextValue = english;
    return l;
}

// The reached and not-reached pictures of one node style.
GameModeNode& BuildNodeStyle(ui::ViewBuilder& b, const std::string& name, Color reached, const std::string& badge) {
    b.Panel(name).Stretch();
    auto& style = b.Last().AddComponent<GameModeNode>();
    // A Panel stays open until its End, so the ring and disc below become children of the bound
    // object and are switched on and off together.
    b.Panel("Active").Stretch().Bind(style.activeState);
    Fill(b, "Ring", Sprite::Shape("shape/circle"), Color::White()).Stretch();
    // The disc is inset by 8 on each side, which leaves the white ring visible: on a node of 132
    // the disc is 116 across.
    Fill(b, "Disc", Sprite::Shape("shape/circle"), reached).Stretch(ui::Padding::All(8));
    b.End();
    b.Panel("Inactive").Stretch().Bind(style.inActiveState);
    Fill(b, "Disc", Sprite::Shape("shape/circle"), kGrey).Stretch(ui::Padding::All(8));
    b.End();
    // The badge is a sibling of the two pictures and not a child of either, so it stays in view
    // whichever of them is shown.
    if (!badge.empty()) b.Image("Badge", Sprite::Emoji(badge)).Anchor({1, 1}).Pos({-14, -14}).Size({46, 46});
    b.End();
    return style;
}

// Builds the node at `index` steps along the path, with a builder of its own, so the caller's
// nesting is not disturbed.
HomeNode& BuildNode(SceneObject& nodeParent, int index, float step) {
    auto& root = SceneObject::CreateUI("Node" + std::to_string(index), &nodeParent);
    root.GetRectTransform()->SetSizeDelta({kNodeSize, kNodeSize});
    root.GetRectTransform()->SetAnchoredPosition({step * static_cast<float>(index), 0});
    auto& node = root.AddComponent<HomeNode>();
    ui::ViewBuilder b(root);
    // The link to the next node, behind the node.
    Fill(b, "LinkInactive", Sprite::Shape("shape/rounded?r=6"), kGrey).Pos({step / 2, 0}).Size({step, 16}).Bind(node.nextProgressInactive);
    // Both links share one rect, so switching between them changes only the colour. Centred at
    // half a step and one step wide, they run from this node's centre to the next one's. They stay
    // outside "Parent" because HomeNode::SetUp scales that object, which would stretch the link of
    // the current node.
    Fill(b, "LinkActive", Sprite::Shape("shape/rounded?r=6"), kGold).Pos({step / 2, 0}).Size({step, 16}).Bind(node.nextProgressActive);
    // Everything that should grow with the current node goes inside this panel: the styles, the
    // number and the gift.
    b.Panel("Parent").Stretch().Bind(node.parentNode);
    node.regularNode = &BuildNodeStyle(b, "Regular", kGreen, "");
    node.coupleNode = &BuildNodeStyle(b, "Couple", kRose, "\U0001F49E");
    node.hardNode = &BuildNodeStyle(b, "Hard", kRed, "\U0001F525");
    // The "1" is only a first text, which HomeNode::SetUp replaces with the node's level.
    b.Text("Level", "1", 52).Stretch().Color(Color::White()).Bind(node.levelNumber);
    b.Get<ui::Text>()->SetBold(true);
    // Starts hidden, in the same place as the number, since HomeNode::SetGift shows one or the
    // other.
    b.Image("Gift", Sprite::Emoji("\U0001F381")).Anchor({0.5f, 0.5f}).Size({84, 84}).Active(false).Bind(node.gift);
    b.End();
    return node;
}

// Builds the play button as three full-size looks stacked on one rect, with a single label and a
// single Button shared by them.
PlayButton& BuildPlayButton(SceneObject& parent) {
    auto& root = SceneObject::CreateUI("PlayButton", &parent);
    auto& play = root.AddComponent<PlayButton>();
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    b.Root().GetRectTransform()->SetAnchoredPosition({0, -300});
    b.Root().GetRectTransform()->SetSizeDelta({460, 150});
    // Builds one look and fills two refs of PlayButton: the object to switch on or off, and the
    // body graphic inside it. The refs are passed by reference because Bind writes into the
    // component itself.
    auto look = [&](const std::string& name, Color color, const std::string& badge, engine::Ref<engine::SceneObject>& decoration,
                    engine::Ref<engine::Graphic>& graphic) {
        b.Panel(name).Stretch().Bind(decoration);
        Fill(b, "Shadow", Sprite::Shape("shape/rounded?r=40"), Color{0, 0, 0, 0.18f}).Stretch({0, 0, 10, -10});
        Fill(b, "Body", Sprite::Shape("shape/rounded?r=40"), color).Stretch().Bind(graphic);
        if (!badge.empty()) b.Image("Badge", Sprite::Emoji(badge)).Anchor({0, 0.5f}).Pos({62, 0}).Size({64, 64});
        b.End();
    };
    look("Regular", kGreen, "", play.regular, play.regularGr);
    look("Hard", kRed, "\U0001F525", play.hard, play.hardGr);
    look("Couple", kRose, "\U0001F49E", play.couple, play.coupleGr);
    // Created after the looks so that the text lies over whichever body is shown.
    b.Text("Label", "Level 1", 60).Stretch().Color(Color::White()).Bind(play.level);
    b.Get<ui::Text>()->SetBold(true);
    auto& button = root.AddComponent<ui::Button>();
    button.SetScaleTransition(0.95f);
    play.button = &button;
    // Called last, when the looks, the label and the button are all in place.
    play.SetUp(ProgressNodeType::Normal);
    return play;
}

// Builds a pointing hand at `at`, measured from the parent's centre.
FingerCursor& BuildFinger(SceneObject& parent, const std::string& name, Vec2 at) {
    auto& root = SceneObject::CreateUI(name, &parent);
    root.GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    root.GetRectTransform()->SetAnchoredPosition(at);
    root.GetRectTransform()->SetSizeDelta({110, 110});
    auto& finger = root.AddComponent<FingerCursor>();
    finger._rectTransform = root.GetRectTransform();
    auto& image = root.AddComponent<ui::Image>();
    image.SetSprite(Sprite::Emoji("\U0001F446"));
    image.SetPreserveAspect(true);
    // The hand overlaps the button it points at, so it must not take the tap meant for that
    // button.
    image.SetRaycastTarget(false);
    finger._image = &image;
    root.SetActive(false);  // shown by the play section
    return finger;
}

// The town being built: its picture (a button into the town), title, one slice per building over the built
// share, the reward box, and the build button with its dot.
void BuildTownSummary(ui::ViewBuilder& b, PlayWindow& window) {
    // Left of the race button.
    b.Panel("TownCard").Anchor({0.5f, 0.5f}).Pos({-90, 225}).Size({470, 270});
    // The card is kept by reference because the builder moves on to its children, while the town
    // button is added to the card itself further down.
    SceneObject& card = b.Last();
    Fill(b, "Shadow", Sprite::Shape("shape/rounded?r=40"), Color{0, 0, 0, 0.14f}).Stretch({0, 0, 10, -10});
    b.Panel("TownBackground").Stretch().Group();
    auto& backdrop = b.Last().AddComponent<TownBackground>();
    // Group() on the panel has to come first, as this lookup finds the canvas group it added.
    backdrop._canvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    Fill(b, "Background", Sprite::Shape("shape/rounded?r=40"), Color::White()).Stretch().Bind(backdrop._backgroundImage);
    Fill(b, "Ray", Sprite::Shape("shape/rounded?r=40"), Color{1, 1, 1, 0.6f}).Stretch({0, 0, 0, 140}).Bind(backdrop._rayImage);
    b.End();
    window.activeBackground = &backdrop;
    b.Image("Houses", Sprite::Emoji("\U0001F3D8\uFE0F")).Anchor({0, 0.5f}).Pos({100, 0}).Size({160, 160}).RaycastTarget(false);
    // The button sits on the card, so the whole card is its area, while its target graphic is the
    // background image. That image is found by its path below the card, so renaming
    // "TownBackground" or "Background" means changing the path too. The lookup must also stay
    // after both have been built.
    auto& townButton = card.AddComponent<ui::Button>();
    townButton.SetTargetGraphic(ui::FindChildChecked<ui::Image>(card, "TownBackground/Background"));
    window.townButton = &townButton;

    // Pinned to the card's right edge with a margin of 16: on a card of 470 the block covers 174
    // to 454, beside the houses, which end at 180.
    b.Panel("TownInfo").Anchor({1, 0.5f}).Pivot({1, 0.5f}).Pos({-16, 50}).Size({280, 150});
    auto& info = b.Last().AddComponent<TownInfoArea>();
    b.Text("Title", "", 38).Anchor({0.5f, 1}).Pos({0, -34}).Size({280, 60}).Color(kInk).RaycastTarget(false).Bind(info.townTitle);
    b.Get<ui::Text>()->SetFont("Title");
    // The bar and the reward box share the 280 of the block: the bar takes 0 to 214, and the box,
    // 56 wide and centred 28 from the right edge, takes 224 to 280.
    b.Panel("Bar").Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos({0, -26}).Size({214, 36});
    Fill(b, "Track", Sprite::Shape("shape/rounded?r=20"), Color{1, 1, 1, 0.75f}).Stretch();
    Fill(b, "Fill", Sprite::Shape("shape/rounded?r=20"), kGreen).Stretch().Bind(info.progressFill);
    // These settings go through the ref that Bind has just filled, so they have to follow it. A
    // horizontal fill shows the built share by cutting the image and not by resizing it, and it
    // starts empty.
    info.progressFill->SetType(ui::Image::Type::Filled).SetFillMethod(ui::Image::FillMethod::Horizontal).SetFillAmount(0);
    // The slices lie over the fill as outlines, so the progress shows through them. The padding of
    // 4 leaves them 206 of the bar's 214 units.
    b.Row("Slices", 4).Stretch(ui::Padding::All(4));
    b.With<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& g) { g.SetChildForceExpand(true, true); });
    // Slices are stored from left to right, so index i in progressSlices is the i-th part of the
    // bar. The row's forced expansion shares out the width, which is why no size is given here.
    for (int i = 0; i < PlayWindow::kTownSlices; ++i) {
        Fill(b, "Slice" + std::to_string(i), Sprite::Shape("shape/outline?r=14&w=3"), Color{1, 1, 1, 0.9f});
        b.Last().AddComponent<ui::LayoutElement>();
        info.progressSlices.push_back(&b.Last());
    }
    b.End();
    b.End();
    b.Image("RewardBox", Sprite::Emoji("\U0001F381")).Anchor({1, 0.5f}).Pos({-28, -26}).Size({56, 56}).RaycastTarget(false).Bind(info.rewardBox);
    b.End();
    window.townInfo = &info;

    // A child of the card with a Button of its own, separate from the town button around it. Its
    // right edge lies 16 inside the card's, since 84 less half of 136 is 16.
    b.Panel("BuildButton").Anchor({1, 0}).Pos({-84, 56}).Size({136, 84});
    SceneObject& buildRoot = b.Last();
    auto& build = buildRoot.AddComponent<BuildButton>();
    Fill(b, "Body", Sprite::Shape("shape/rounded?r=30"), kGold).Stretch();
    b.Image("Hammer", Sprite::Emoji("\U0001F528")).Anchor({0.5f, 0.5f}).Size({64, 64}).RaycastTarget(false);
    // The dot is hidden at first and bound, so BuildButton can switch it.
    Fill(b, "Notification", Sprite::Shape("shape/circle"), kRed).Anchor({1, 1}).Pos({-14, -14}).Size({30, 30}).Active(false).Bind(build.notification);
    b.End();
    auto& buildButton = buildRoot.AddComponent<ui::Button>();
    // As with the card, the graphic is found by name and must have been built before this line.
    buildButton.SetTargetGraphic(ui::FindChildChecked<ui::Image>(buildRoot, "Body"));
    buildButton.SetScaleTransition(0.95f);
    build.button = &buildButton;
    window.buildButton = &build;
    b.End();
}

// Builds the play section's content over the whole section: title, town card, level path, play and
// race buttons, offers and the two hands. The hands are created last so that they lie over what
// they point at.
PlayWindow& BuildPlayWindow(SceneObject& section) {
    auto& root = SceneObject::CreateUI("PlayWindow", &section);
    auto& window = root.AddComponent<PlayWindow>();
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetSizeDelta({0, 0});
    b.Text("Title", "Kinloom", 96).Anchor({0.5f, 1}).Pos({0, -170}).Size({640, 130}).Color(kInk);
    b.Get<ui::Text>()->SetFont("Title");
    BuildTownSummary(b, window);
    // The path: node i at i steps from the parent, so node `activeNode` is centred at offsetStartX.
    b.Panel("NodeParent").Anchor({0.5f, 0.5f}).Size({0, 0}).Bind(window.nodeParent);
    // With a step of 200 and activeNode 2, for example, the parent starts at -400. Node 2 stands
    // at +400 inside it and so ends up in the middle of the screen.
    window.offsetStartX = -window.oneOffset * static_cast<float>(window.activeNode);
    window.nodeParent->SetAnchoredPosition({window.offsetStartX, 0});
    b.End();
    // The nodes are stored in path order, so progressNodes[i] is the node at i steps. The step
    // must be the same oneOffset as in offsetStartX above, or the current node would be off
    // centre.
    for (int i = 0; i < LobbyScene::kNodeCount; ++i) window.progressNodes.push_back(&BuildNode(window.nodeParent->GetSceneObject(), i, window.oneOffset));
    window.playButton = &BuildPlayButton(root);
    window.raceButton = &RaceHomeButtonNew::Build(root);
    // Between the path and Play.
    OfferButtonHolder::BuildRow(root, "lobby_play", 3, {0.5f, 0.5f}, {0, -95});
    // Above the tab bar, under Play.
    ScrollOfferBannerHolder::Build(root, "lobby_banners", {0.5f, 0}, {0, 118}, {640, 150});
    // Under Play, pointing up at it; under the build button.
    window._playFingerCursor = &BuildFinger(root, "PlayFinger", {120, -420});
    window._townFingerCursor = &BuildFinger(root, "TownFinger", {90, 90});
    return window;
}

// Builds one footer tab: its type, icon, title, notification dot, button and the animation between
// its two states.
MenuButton& BuildTab(SceneObject& row, Type type, const std::string& emoji, const std::string& title) {
    auto& root = SceneObject::CreateUI(title + "Tab", &row);
    auto& tab = root.AddComponent<MenuButton>();
    tab.SectionType = type;
    ui::ViewBuilder b(root);
    b.Root().AddComponent<engine::ui::LayoutElement>();
    Fill(b, "Highlight", Sprite::Shape("shape/rounded?r=26"), Color{1, 1, 1, 0}).Stretch(ui::Padding::All(10));
    b.Image("Icon", Sprite::Emoji(emoji)).Anchor({0.5f, 1}).Pos({0, -56}).Size({72, 72});
    // As wide as its tab less a gap, on one line: a long title shrinks instead of touching its neighbour's.
    b.Text("Title", title, 26).Anchor({0, 0}, {1, 0}).Pos({0, 30}).Size({-14, 44}).Color(kCream).Bind(tab.sectionTitle);
    // Reached through the tab's ref, so it must stay after the Bind above.
    tab.sectionTitle->SetWrap(false).SetAutoSize(true, 14, 26);
    // The builder's last element is still the title here. Adding another element before this line
    // would attach the translation to the wrong object.
    Translated(b.Last(), title);
    // Hidden until the tab has something to report, through the ref bound here.
    Fill(b, "Notification", Sprite::Shape("shape/circle"), kRed).Anchor({1, 1}).Pos({-34, -24}).Size({26, 26}).Active(false).Bind(tab.notification);
    auto& button = root.AddComponent<ui::Button>();
    button.SetTargetGraphic(ui::FindChildChecked<ui::Image>(root, "Highlight"));
    tab.button = &button;
    // The animator's "active_state" lifts the icon and lights the tab.
    auto& anim = root.AddComponent<engine::Animator>();
    engine::AnimationClip active("active");
    // The two clips mirror each other: the icon goes from 1 to 1.2 and back, the highlight's alpha
    // from 0 to 0.22 and back. Each starts at the values where the other ends, so a change of
    // state does not jump. They find their targets by child name, so "Icon" and "Highlight" must
    // match the names given above.
    active.Scale("Icon", {{0, engine::Vec3{1, 1, 1}}, {0.15f, engine::Vec3{1.2f, 1.2f, 1}}});
    active.Colour("Highlight", {{0, Color{1, 1, 1, 0}}, {0.15f, Color{1, 1, 1, 0.22f}}});
    engine::AnimationClip inactive("inactive");
    inactive.Scale("Icon", {{0, engine::Vec3{1.2f, 1.2f, 1}}, {0.15f, engine::Vec3{1, 1, 1}}});
    inactive.Colour("Highlight", {{0, Color{1, 1, 1, 0.22f}}, {0.15f, Color{1, 1, 1, 0}}});
    anim.AddClip(std::move(active)).AddClip(std::move(inactive));
    // One boolean parameter drives both directions: set, it leads to the active state, and
    // cleared, back to the inactive one, which is also the default.
    anim.States()
        .AddState(MenuButton::ActiveParam, "active")
        .AddState(MenuButton::InactiveParam, "inactive")
        .SetDefaultState(MenuButton::InactiveParam)
        .AddTransition({.from = MenuButton::InactiveParam, .to = MenuButton::ActiveParam,
                        .conditions = {engine::AnimatorStates::When(MenuButton::ActiveStateParam)}})
        .AddTransition({.from = MenuButton::ActiveParam, .to = MenuButton::InactiveParam,
                        .conditions = {engine::AnimatorStates::WhenNot(MenuButton::ActiveStateParam)}});
    tab.buttonAnim = &anim;
    return tab;
}

// Builds the tab bar along the bottom edge. The anchors span the full width and the pivot is at
// the bottom, so the height grows upwards from the edge.
FooterArea& BuildFooter(SceneObject& canvas) {
    auto& root = SceneObject::CreateUI("Footer", &canvas);
    auto& footer = root.AddComponent<FooterArea>();
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 0});
    b.Root().GetRectTransform()->SetPivot({0.5f, 0});
    b.Root().GetRectTransform()->SetSizeDelta({0, kFooterHeight});
    b.Group().Bind(footer.footerCanvasGroup);
    // The background reaches 40 below the footer's rect, more than its corner radius of 36, so the
    // rounded lower corners fall outside the rect and only the upper ones show within it.
    Fill(b, "Background", Sprite::Shape("shape/rounded?r=36"), kFooter).Stretch({0, 0, 0, -40});
    b.Row("Tabs").Stretch({8, 8, 0, 0});
    b.With<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& g) { g.SetChildForceExpand(true, true); });
    // Kept before End closes the row, because the tabs are added to it later by builders of their
    // own.
    SceneObject& row = b.Last();
    b.End();
    // The array order is the order on screen, from left to right. The town has a section but no
    // tab: it is entered from the play section's card.
    const struct {
        Type type;
        const char* emoji;
        const char* title;
    } tabs[] = {{Type::Shop, "\U0001F6D2", "Shop"},
                {Type::Skins, "\U0001F3A8", "Skins"},
                {Type::Play, "\U0001F3E0", "Play"},
                {Type::Story, "\U0001F4D6", "Stories"},
                {Type::Calendar, "\U0001F4C5", "Calendar"}};
    for (const auto& t : tabs) {
        MenuButton& tab = BuildTab(row, t.type, t.emoji, t.title);
        footer.footerItems.push_back(&tab);
        // The lookup relies on BuildTab having put a TextLocalizable on the title object. Tabs and
        // titles are added in the same pass, so both lists keep the same order.
        footer._localizables.push_back(tab.sectionTitle->GetSceneObject().GetComponent<TextLocalizable>());
    }
    return footer;
}

// Adds an empty section that fills the window, with its own canvas group, and enters it in the
// window's list. The caller builds the content into the object returned.
Section& AddSection(SectionWindow& window, Type type, const std::string& name) {
    auto& root = SceneObject::CreateUI(name, &window.GetSceneObject());
    root.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    root.GetRectTransform()->SetSizeDelta({0, 0});
    auto& section = root.AddComponent<Section>();
    section.sectionType = type;
    section.sectionCanvases.push_back(&root.AddComponent<engine::CanvasGroup>());
    window.sections.push_back(&section);
    return section;
}

}  // namespace

// Only registers the scene's builder under its name, along with the windows that are made
// separately; nothing of the lobby is built here.
void LobbyScene::Register(engine::Registry& registry) {
    registry.AddScene(kSceneName, Build);
    NotEnoughCoinsWindow::Register(registry);
    NotEnoughHammersWindow::Register(registry);
    PersonSelectionWindow::Register(registry);
    BuildingSelectionWindow::Register(registry);
    PurchaseSuccessWindow::Register(registry);
}

void LobbyScene::Build(engine::Scene& scene) {
    // A named local, so it lasts until Build returns, after the scope has been set. An unnamed
    // temporary would end on this very line.
    engine::BuildHold hold;
    OfferPopupContainer::Create();
    auto& cameraObject = SceneObject::Create("Lobby Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(6.4f);
    camera.SetBackgroundColor(Color::FromBytes(253, 238, 214));

    auto& canvas = SceneObject::CreateUI("LobbyCanvas");
    canvas.AddComponent<engine::Canvas>();
    auto& viewporter = canvas.AddComponent<WorldToViewportTransformer>();
    // The transformer needs both the camera and the canvas rect, so the camera is created before
    // the canvas.
    viewporter._mainCamera = &camera;
    viewporter._canvasRectTransform = canvas.GetRectTransform();
    auto& uiRoot = canvas.AddComponent<UIRoot>();
    uiRoot.context = RootContext::Lobby;
    ui::ViewBuilder b(canvas);
    Fill(b, "Background", Sprite::Shape("shape/gradient?from=#FDF1DC&to=#F4C7A1&dir=v"), Color::White()).Stretch();

    // The sections and the footer sit above the bottom banner while it shows.
    b.Panel("BannerSafeArea").Stretch();
    b.Last().AddComponent<BannerSafeArea>();
    // The sections and the footer are both children of this panel, while the header and the
    // windows are added to the canvas itself and do not move with the banner.
    SceneObject& content = b.Last();
    // The inset is 150 less 40, or 110, so the sections run 40 behind the footer. Its rounded
    // upper corners then show section content and not a gap.
    b.Panel("Sections").Stretch({0, 0, 0, kFooterHeight - 40}).Group();
    auto& sections = b.Last().AddComponent<SectionWindow>();
    sections.canvas = b.Last().GetComponent<engine::CanvasGroup>();
    b.End();
    // The second End closes the banner panel, so the builder is back at the canvas and "Windows"
    // below becomes the canvas's child.
    b.End();
    // Each section is added first and its view built into it. The order here does not affect the
    // order of the tabs, which BuildFooter sets itself.
    Section& play = AddSection(sections, Type::Play, "PlaySection");
    PlayWindow& playWindow = BuildPlayWindow(play.GetSceneObject());
    StoryWindow& storyWindow = StoryWindow::Build(AddSection(sections, Type::Story, "StorySection").GetSceneObject());
    SkinWindow& skinWindow = SkinWindow::Build(AddSection(sections, Type::Skins, "SkinsSection").GetSceneObject());
    CalendarWindow& calendarWindow = CalendarWindow::Build(AddSection(sections, Type::Calendar, "CalendarSection").GetSceneObject());
    TownWindow& townWindow = TownWindow::Build(AddSection(sections, Type::Town, "TownSection").GetSceneObject());
    sections.ToggleSection(Type::None);  // the first section message shows one

    // Created after the sections within the same panel, so it is drawn over the strip where they
    // overlap.
    FooterArea& footer = BuildFooter(content);
    HeaderArea& header = HeaderArea::Build(canvas);
    // The last child of the canvas, so windows opened under it cover the sections, the footer and
    // the header.
    b.Panel("Windows").Stretch();
    uiRoot.parent = &b.Last();
    b.End();

    // These views exist from the start, so their handles are given the window directly and need
    // not create it.
    uiRoot.lobbyWindows.Footer.window = &footer;
    uiRoot.lobbyWindows.Section.window = &sections;
    uiRoot.lobbyWindows.PlayWindow.window = &playWindow;
    uiRoot.lobbyWindows.StoryWindow.window = &storyWindow;
    uiRoot.lobbyWindows.SkinWindow.window = &skinWindow;
    uiRoot.lobbyWindows.CalendarWindow.window = &calendarWindow;
    uiRoot.lobbyWindows.TownWindow.window = &townWindow;
    uiRoot.lobbyWindows.Header.window = &header;
    // Built without the lobby canvas and entered among the global windows, unlike the views above.
    ShopHeader& shopHeader = ShopHeader::Build();
    uiRoot.globalWindows.ShopHeader.window = &shopHeader;

    MainLifetimeScope::Fields fields;
    fields.worldToViewporter = &viewporter;
    fields.uiRoot = &uiRoot;
    // The same views as entered in UIRoot above, except the section window. A view added to the
    // lobby that needs injection has to be listed here as well.
    fields.autoInject = {&footer.GetSceneObject(), &playWindow.GetSceneObject(), &storyWindow.GetSceneObject(),
                         &skinWindow.GetSceneObject(), &calendarWindow.GetSceneObject(), &townWindow.GetSceneObject(), &header.GetSceneObject(), &shopHeader.GetSceneObject()};
    // Comes last because the scope takes pointers to the finished objects. The fields are moved
    // into it and must not be used afterwards; the global scope current at this moment is passed
    // along with them.
    scene.SetScope(std::make_unique<MainLifetimeScope>(std::move(fields), GlobalLifetimeScope::Current()));
}

}  // namespace kinloom
