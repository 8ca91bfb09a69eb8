/*
 * Builds the lobby's top bar in code and passes its taps on to the handlers. Build creates the
 * coin and hammer counters, the no-ads panel and the settings button, and stores them in the
 * component's references. Awake connects those references to the handlers found by Inject. The
 * setters forward values to the same references and do nothing where one is unset, so a header
 * with fewer parts still works.
 */
#include "lobby/HeaderArea.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "game/CurrencyView.h"
#include "lobby/HeaderHandler.h"
#include "lobby/SettingsHandler.h"

namespace kinloom {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;

const Color kInk = Color::FromBytes(88, 58, 44);
const Color kChip = Color::FromBytes(255, 248, 236);
const Color kPlus = Color::FromBytes(108, 186, 104);
const Color kNoAds = Color::FromBytes(234, 120, 152);

// A counter chip: icon, number and a plus; the whole chip is its button.
CurrencyView& BuildCounter(ui::ViewBuilder& b, const char* name, const char* emoji, float x) {
    // Opens the chip; what follows is placed inside it until End closes it.
    b.Panel(name, Sprite::Shape("shape/rounded?r=34"), kChip).Anchor({0, 0.5f}).Pos({x, 0}).Size({196, 72});
    auto& view = b.Last().AddComponent<CurrencyView>();
    // The button sits on the chip itself. Icon, texts and plus ignore raycasts, so a tap on them
    // reaches it.
    view.addCurrencyButton = &b.Last().AddComponent<ui::Button>();
    view.addCurrencyButton->SetScaleTransition(0.95f);
    b.Image("Icon", Sprite::Emoji(emoji)).Anchor({0, 0.5f}).Pos({34, 0}).Size({56, 56}).RaycastTarget(false).Bind(view._iconRectTransform);
    // The side insets of 64 and 48 keep the number clear of the icon and the plus.
    b.Text("Amount", "0", 34).Stretch({64, 48, 0, 0}).Color(kInk).RaycastTarget(false).Bind(view._currencyText);
    // A five-digit balance shrinks on one line instead of breaking onto two.
    b.Get<ui::Text>()->SetBold(true).SetWrap(false).SetAutoSize(true, 16, 34);
    b.Image("Plus", Sprite::Shape("shape/circle"), kPlus).Anchor({1, 0.5f}).Pos({-28, 0}).Size({40, 40}).RaycastTarget(false);
    b.Text("PlusSign", "+", 34).Anchor({1, 0.5f}).Pos({-28, 2}).Size({40, 40}).Color(Color::White()).RaycastTarget(false);
    b.End();
    return view;
}

NoAdsPanel& BuildNoAdsPanel(ui::ViewBuilder& b) {
    b.Panel("NoAdsPanel", Sprite::Shape("shape/rounded?r=34"), kChip).Anchor({0, 0.5f}).Pos({520, 0}).Size({160, 72});
    auto& panel = b.Last().AddComponent<NoAdsPanel>();
    panel.inActiveTextId = "currency.NoAds";
    // Active and Inactive both fill the panel and occupy the same place: one holds the time left,
    // the other the offer to buy.
    b.Panel("Active").Stretch().Bind(panel.active);
    b.Image("Clock", Sprite::Emoji("\u23F3")).Anchor({0, 0.5f}).Pos({30, 0}).Size({44, 44}).RaycastTarget(false);
    b.Text("TimeLeft", "", 26).Stretch({52, 8, 0, 0}).Color(kInk).RaycastTarget(false).Bind(panel.text);
    b.End();
    b.Panel("Inactive", Sprite::Shape("shape/rounded?r=34"), kNoAds).Stretch().Bind(panel.inactive);
    // Kept now, because Last() moves on to the icon and the text added next, while the button
    // below belongs on this panel.
    engine::SceneObject& inactive = b.Last();
    b.Image("Icon", Sprite::Emoji("\U0001F6AB")).Anchor({0, 0.5f}).Pos({30, 0}).Size({44, 44}).RaycastTarget(false);
    b.Text("Buy", "No Ads", 26).Stretch({52, 8, 0, 0}).Color(Color::White()).RaycastTarget(false).Bind(panel.inActiveText);
    // Longer translations shrink until they fit the pill rather than wrap out of it.
    b.Get<ui::Text>()->SetBold(true).SetAutoSize(true, 12, 26);
    auto& buy = inactive.AddComponent<ui::Button>();
    buy.SetScaleTransition(0.95f);
    panel.openNoAds = &buy;
    // Closes Inactive; the End after it closes NoAdsPanel, so the builder is back in the header
    // for the next part.
    b.End();
    b.End();
    return panel;
}

}  // namespace

void HeaderArea::Inject(engine::di::Resolver& resolver) {
    // Either handler may be missing; taps then log an error for the settings and do nothing for
    // the counters and the no-ads panel.
    settingsHandler = resolver.TryResolve<SettingsHandler>();
    headerHandler = resolver.TryResolve<HeaderHandler>();
}

// Connects just the parts that are set when it runs. The header handler is tested at each tap, not
// here.
void HeaderArea::Awake() {
    if (auto* b = settingsBtn.Get()) b->onClick.Add(*this, [this] { OpenSettings(); });
    if (auto* v = coinView.Get()) v->AddClickListener([this] {
        if (headerHandler) headerHandler->OpenCoins();
    });
    if (auto* v = hammerView.Get()) v->AddClickListener([this] {
        if (headerHandler) headerHandler->OpenHammers();
    });
    if (auto* p = noAdsPanel.Get()) p->AddListener([this] {
        if (headerHandler) headerHandler->OpenNoAds();
    });
}

void HeaderArea::OpenSettings() {
    if (!settingsHandler) {
        engine::Log::Error("[Header] No settings handler: the settings do not open");
        return;
    }
    // Nobody waits for the settings to open, so the task is let go.
    settingsHandler->OpenSettings().Forget();
}

// Shared by coins and hammers: immediate sets the number at once, otherwise the view animates to
// it.
void HeaderArea::SetCounter(const engine::Ref<CurrencyView>& counter, int value, bool immediate) {
    CurrencyView* view = counter.Get();
    if (!view) return;
    if (immediate) view->ImmediateValue(value);
    else view->AnimateValue(value);
}

void HeaderArea::SetCoins(int value, bool immediate) { SetCounter(coinView, value, immediate); }

void HeaderArea::SetHammers(int value, bool immediate) { SetCounter(hammerView, value, immediate); }

void HeaderArea::SetNoAdsActive(bool visible) {
    if (auto* p = noAdsPanel.Get()) p->SetActive(visible);
}

void HeaderArea::SetUpNoAds(NoAdsPanel::ExpireTime source) {
    if (auto* p = noAdsPanel.Get()) p->SetUp(std::move(source));
}

void HeaderArea::Localize() {
    if (auto* p = noAdsPanel.Get()) p->Localize();
}

void HeaderArea::SetSettingsButton(bool visible) {
    if (auto* b = settingsBtn.Get()) b->GetSceneObject().SetActive(visible);
}

// Works on the group that spans the header, so its buttons need not be switched one by one.
void HeaderArea::SetInteractable(bool state) {
    if (auto* g = canvasGroup.Get()) g->SetInteractable(state);
}

HeaderArea& HeaderArea::Build(engine::SceneObject& canvas) {
    ui::ViewBuilder b(canvas);
    b.Panel("Header").Top(120, 24).Group();
    auto& header = b.Last().AddComponent<HeaderArea>();
    // Read while the header panel is still the builder's latest object, before the counters are
    // added.
    header.canvasGroup = b.Get<engine::CanvasGroup>();
    header.coinView = &BuildCounter(b, "Coins", "\U0001FA99", 118);
    // The chips are 196 wide and their positions 326 - 118 = 208 apart, which leaves a gap of 12.
    // A wider chip needs new positions here and for the no-ads panel at 520.
    header.hammerView = &BuildCounter(b, "Hammers", "\U0001F528", 326);
    header.noAdsPanel = &BuildNoAdsPanel(b);
    b.Button("SettingsButton", "").Anchor({1, 0.5f}).Pos({-52, 0}).Size({80, 80}).Color(kChip).Bind(header.settingsBtn);
    // A second builder starts from the button, so the gear becomes its child and moves with it;
    // ignoring raycasts leaves the tap to the button.
    ui::ViewBuilder(b.Last()).Image("Gear", Sprite::Emoji("\u2699\uFE0F")).Stretch(ui::Padding::All(14)).RaycastTarget(false);
    b.End();
    return header;
}

}  // namespace kinloom
