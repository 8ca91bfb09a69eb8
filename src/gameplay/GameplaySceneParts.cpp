/*
 * Builds the camera, canvases and interface pieces of a gameplay scene in code. Most functions
 * take a ViewBuilder and add to the panel it has open, binding the element just made to a
 * component's field, so the order of builder calls decides what ends up where. Panels opened on
 * the caller's builder are closed again before returning, which lets the pieces be built one after
 * another. The camera comes first, since both canvas functions need it.
 */
#include "gameplay/GameplaySceneParts.h"

#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "game/CurrencyView.h"
#include "gameplay/FloatingEffect.h"
#include "gameplay/FloatingText.h"
#include "gameplay/HintView.h"
#include "gameplay/LevelView.h"

namespace kinloom::GameplaySceneParts {

using engine::Color;
namespace ui = engine::ui;

engine::Camera& BuildMainCamera(float orthographicSize, Color background) {
    auto& cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(orthographicSize);
    camera.SetBackgroundColor(background);
    return camera;
}

ui::Image& BuildBoardBackground(engine::Camera& camera) {
    auto& canvasObject = engine::SceneObject::CreateUI("BackgroundCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::Camera);
    canvas.SetWorldCamera(&camera);
    // The far negative order keeps this canvas behind what the same camera draws at higher orders.
    canvas.SetSortingOrder(-1000);
    ui::ViewBuilder b(canvasObject);
    // The colour is read from the camera once, here, so a later change of the camera's background
    // does not reach this image. It takes no raycasts, so touches pass through it.
    b.Image("Background", camera.GetBackgroundColor()).Stretch().RaycastTarget(false);
    return *b.Get<ui::Image>();
}

// The transformer is handed back through `viewporter`, already wired to both the camera and this
// canvas's rect, the two spaces it works between.
engine::SceneObject& BuildInterfaceCanvas(const char* name, engine::Camera& camera, WorldToViewportTransformer*& viewporter) {
    auto& canvas = engine::SceneObject::CreateUI(name);
    canvas.AddComponent<engine::Canvas>();
    viewporter = &canvas.AddComponent<WorldToViewportTransformer>();
    viewporter->_mainCamera = &camera;
    viewporter->_canvasRectTransform = canvas.GetRectTransform();
    canvas.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    return canvas;
}

engine::Prefab FloatingTextEffect(const std::string& key, const std::string& text, Color color) {
    // Text and colour are captured by value because the factory runs later, once for each
    // instance, when the arguments of this call are gone.
    engine::Prefab prefab{key, [text, color](engine::SceneObject& root) {
                              auto& effect = root.AddComponent<FloatingText>();
                              ui::ViewBuilder b(root);
                              b.Root().GetRectTransform()->SetSizeDelta({160, 70});
                              // Has to come before the lookup below: Group is what gives the root
                              // its CanvasGroup.
                              b.Group(1, false, false);
                              effect._canvasGroup = root.GetComponent<engine::CanvasGroup>();
                              b.Text("Text", text, 44).Stretch().Color(color).RaycastTarget(false).Bind(effect._text);
                          }};
    // The factory uses the root's RectTransform without a null check, so the root must be a UI
    // object.
    prefab.uiRoot = true;
    return prefab;
}

HintPanel BuildHintView(ui::ViewBuilder& b, engine::Vec2 anchorMin, engine::Vec2 anchorMax) {
    b.Panel("HintView").Anchor(anchorMin, anchorMax).Size({0, 0});
    auto& hintObject = b.Last();
    // Closes the panel on the caller's builder first; the contents are then built by a second
    // builder rooted at the panel, and the caller's position is not disturbed.
    b.End();
    auto& hintView = hintObject.AddComponent<HintView>();
    ui::ViewBuilder h(hintObject);
    h.Group(0, false, false);
    hintView._canvasGroup = hintObject.GetComponent<engine::CanvasGroup>();
    h.Image("Panel", kPanel.WithAlpha(0.94f)).Stretch({16, 16, 0, 0}).Bind(hintView._backgroundRenderer);
    // The list as a whole, for an entrance to move: the scroll view clamps the content itself back into place.
    h.Panel("List").Stretch();
    // Taken while the list is still the last element made; the rows built next would move Last on
    // to something else.
    auto& list = h.Last();
    // A sublevel with more clues than fit scrolls under the mask.
    hintView.BuildScrollingRows(h, {20, 20, 14, 10}, {});
    h.End();
    // Rows for the usual sublevel; a longer one gets more made.
    for (int i = 0; i < 6; ++i) hintView._hintItems.push_back(&hintView.MakeRow());
    return {hintView, *list.GetRectTransform()};
}

// The builder's last element must be the panel it has open: the component goes on Last, while the
// children go into the open panel.
LevelView& BuildLevelView(ui::ViewBuilder& b) {
    auto& levelView = b.Last().AddComponent<LevelView>();
    b.Text("Title", "Level", 30).Anchor({0.5f, 1}).Pos({0, -24}).Size({240, 40}).Color(kInk).Bind(levelView._diffTitleText);
    b.Panel("Bar").Anchor({0.5f, 0.5f}).Pos({0, -18}).Size({136, 18});
    b.Image("Back", Color::FromBytes(230, 214, 196)).Stretch();
    b.Image("Fill", kAccent).Stretch().Do([](engine::SceneObject& o) {
        // A filled image at amount 0 starts the bar empty; progress is shown by raising the fill
        // amount, not by resizing the rect.
        o.GetComponent<ui::Image>()->SetType(ui::Image::Type::Filled).SetFillMethod(ui::Image::FillMethod::Horizontal).SetFillAmount(0);
    });
    b.Bind(levelView._barImage);
    for (int i = 0; i < 4; ++i) {
        b.Image("Node" + std::to_string(i), engine::Sprite::Shape("shape/circle"), Color::FromBytes(230, 214, 196)).Anchor({0.5f, 0.5f}).Size({30, 30});
        // Each node goes into both lists in the same pass, so one index gives the rect and the
        // image of the same node. All four are left at the bar's centre here, with no position of
        // their own.
        b.Bind(levelView._contentNodeRects).Bind(levelView._contentNodeImages);
    }
    b.End();
    b.Panel("From", engine::Sprite::Shape("shape/circle"), kAccent).Anchor({0, 0.5f}).Pos({28, -18}).Size({56, 56});
    b.Text("Number", "1", 28).Stretch().Color(kPanel);
    b.Bind(levelView._levelFromText);
    b.End();
    b.Panel("To", engine::Sprite::Shape("shape/circle"), Color::FromBytes(230, 214, 196)).Anchor({1, 0.5f}).Pos({-28, -18}).Size({56, 56});
    // Must stay ahead of the Text call, which becomes the last element; bound after it, the field
    // would be offered the number instead of the circle.
    b.Bind(levelView._toNodeImage);
    b.Text("Number", "2", 28).Stretch().Color(kInk);
    b.Bind(levelView._levelToText);
    b.End();
    return levelView;
}

// As with the level view, call this right after opening the panel, before anything else is added
// to it.
CurrencyView& BuildCoinCounter(ui::ViewBuilder& b) {
    auto& coins = b.Last().AddComponent<CurrencyView>();
    b.Image("Icon", engine::Sprite::Emoji("🪙")).Anchor({0, 0.5f}).Pos({34, 0}).Size({56, 56}).Bind(coins._iconRectTransform);
    b.Text("Amount", "0", 36).Anchor({1, 0.5f}).Pos({-50, 0}).Size({100, 60}).Color(kInk).Bind(coins._currencyText);
    return coins;
}

engine::SceneObject& BuildConfetti(ui::ViewBuilder& b) {
    b.Panel("Confetti").Stretch().Active(false);
    auto& confetti = b.Last();
    // Spreads the pieces from left to right while the height cycles through three steps: piece 0
    // sits at (0.1, 0.8), piece 5 at (0.65, 0.7) and piece 7 at (0.87, 0.75). Odd pieces use the
    // first emoji, even ones the second.
    for (int i = 0; i < 8; ++i)
        b.Image("Piece" + std::to_string(i), engine::Sprite::Emoji(i % 2 ? "🎉" : "🎊"))
            .Anchor({0.1f + 0.11f * i, 0.8f - 0.05f * (i % 3)})
            .Size({72, 72});
    b.End();
    return confetti;
}

// The source and its player share one new child object, so they live and die together. The caller
// gets a Ref, which has to be tested before use because the object can go away with the scene.
engine::Ref<OneShotAudioPlayer> AddSound(engine::SceneObject& parent, const char* name, const char* clip) {
    auto& o = engine::SceneObject::Create(name, &parent);
    auto& source = o.AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    auto& player = o.AddComponent<OneShotAudioPlayer>();
    player._audioSource = &source;
    return engine::Ref<OneShotAudioPlayer>(&player);
}

}  // namespace kinloom::GameplaySceneParts
