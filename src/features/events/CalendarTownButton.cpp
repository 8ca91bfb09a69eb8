/*
 * Builds the home screen's event button as a prefab and keeps its parts up to date while it lives.
 * Register describes the object tree and binds the button, counter and dot into the component's
 * references, which the other methods read and null-check before use. A tap travels from the
 * engine's button to ClickedCallback, so whoever shows the button decides what it opens. The
 * counter gets its figure when SetButton runs.
 */
#include "features/events/CalendarTownButton.h"

#include <algorithm>

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"

namespace kinloom {

void CalendarTownButton::Awake() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.InvokeCatching(); });
}

// The event data is not read; the figure comes from the wallet alone. With a balance of 120 and 30
// still to be added the counter shows 90, and with 20 and 30 the clamp shows 0 rather than -10.
// Without a game manager, wallet or view the counter keeps what it showed before.
void CalendarTownButton::SetButton(const config::LiveGameEvent&) {
    GameManager* gm = GameManager::Current();
    GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
    if (auto* view = _currencyView.Get(); view && wallet)
        view->ImmediateValue(std::max(0, wallet->EventCurrency() - wallet->EventCurrencyAdd()));
}

void CalendarTownButton::SetNotifGOActive(bool active) {
    if (auto* dot = _notifGO.Get()) dot->SetActive(active);
}

void CalendarTownButton::Register(engine::Registry& registry) {
    registry.AddPrefab({kAssetKey, [](engine::SceneObject& root) {
                            using engine::Color;
                            using engine::Sprite;
                            namespace ui = engine::ui;
                            root.SetName("CalendarTownButton");
                            auto& button = root.AddComponent<CalendarTownButton>();
                            ui::ViewBuilder b(root);
                            b.Root().GetRectTransform()->SetSizeDelta({150, 170});
                            // Its size in the home screen's column of event buttons.
                            b.Root().GetOrAddComponent<engine::ui::LayoutElement>().SetPreferredWidth(150);
                            b.Root().GetOrAddComponent<engine::ui::LayoutElement>().SetPreferredHeight(170);
                            b.Button("Button", "").Stretch().Color(Color::FromBytes(158, 40, 52)).Bind(button._button);
                            // The art lying over the button takes no raycasts, so a tap on it
                            // reaches the button underneath.
                            b.Image("Icon", Sprite::Emoji("🏮")).Anchor({0.5f, 1}).Pos({0, -52}).Size({84, 84}).RaycastTarget(false);
                            b.Panel("Counter").Anchor({0.5f, 0}).Pos({0, 30}).Size({130, 44});
                            // Last() is the element built most recently, so the view has to be
                            // added here, before the pill, coin and amount follow as the panel's
                            // children.
                            auto& counter = b.Last().AddComponent<kinloom::CurrencyView>();
                            b.Image("Pill", Sprite::Shape("shape/rounded?r=22"), Color::FromBytes(255, 248, 236)).Stretch().RaycastTarget(false).With<ui::Image>(
                                [](ui::Image& i) { i.SetPreserveAspect(false); });
                            b.Image("Coin", Sprite::Emoji("🧧")).Anchor({0, 0.5f}).Pos({24, 0}).Size({36, 36}).RaycastTarget(false).Bind(counter._iconRectTransform);
                            b.Text("Amount", "0", 28).Stretch({44, 6, 0, 0}).Color(Color::FromBytes(70, 52, 44)).RaycastTarget(false).Bind(counter._currencyText);
                            b.End();
                            button._currencyView = &counter;
                            // The dot starts hidden and stays so until SetNotifGOActive(true).
                            b.Image("Notif", Sprite::Shape("shape/circle"), Color::FromBytes(226, 60, 60)).Anchor({1, 1}).Pos({-14, -14}).Size({30, 30}).RaycastTarget(false).Active(false);
                            button._notifGO = &b.Last();
                        }, true});
}

}  // namespace kinloom
