/*
 * Shows three birth candidates and passes the player's choices on through callbacks, without
 * acting on them itself. BuildInto creates the objects and leaves them hidden; Start then connects
 * the buttons and items to the callbacks. ResetView fills the candidates and the reshuffle price,
 * and SetActive shows or hides the whole window. Texts are translated each time the window is
 * enabled, provided Inject has found a localizer.
 */
#include "features/town/PersonSelectionWindow.h"

#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/town/CostTypeButton.h"
#include "features/town/TownBirthChoiceItem.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/PopupLook.h"
#include "game/EconomyDataService.h"

namespace kinloom {

// TryResolve may leave this null; Localize then returns early and the texts stay as built.
void PersonSelectionWindow::Inject(engine::di::Resolver& resolver) {
    localizerService = resolver.TryResolve<LocalizerService>();
}

void PersonSelectionWindow::Start() {
    for (auto& ref : _items)
        if (auto* item = ref.Get())
            item->PickCallback.Add(*this, [this](TownBirthChoiceItem& picked) {
                // The callback hands over the base type. The downcast holds because `_items` has
                // only TownBirthChoiceItemNew in it.
                BirthChoicePickedCallback.InvokeCatching(static_cast<TownBirthChoiceItemNew&>(picked));
            });
    if (auto* b = _reshuffleButton.Get()) b->AddListener(*this, [this] { BirthChoiceReshuffleCallback.InvokeCatching(); });
    // Closing is handled here and not reported, unlike a pick or a reshuffle, which leave the
    // window open.
    if (auto* b = closeBtn.Get()) b->onClick.Add(*this, [this] { SetActive(false); });
}

// Copies the references to the base type that ResetCandidates takes. A cleared reference stays in
// as null, so positions match `_items`.
std::vector<engine::Ref<TownBirthChoiceItem>> PersonSelectionWindow::Items() const {
    std::vector<engine::Ref<TownBirthChoiceItem>> items;
    for (const auto& ref : _items) items.emplace_back(ref.Get());
    return items;
}

// The items receive the localizer before ResetCandidates fills them, so it is already in place by
// then. Without a configured shuffle cost the button shows 30 coins.
void PersonSelectionWindow::ResetView(const std::vector<TownPersonData>& records) {
    for (auto& ref : _items)
        if (auto* item = ref.Get()) item->localizerService = localizerService;
    TownBirthChoiceItem::ResetCandidates(Items(), records);
    const CostItem shuffle = EconomyDataService::GetShuffleCost().value_or(CostItem(config::CostType::Coins, kDefaultShuffleCoins));
    if (auto* b = _reshuffleButton.Get()) b->SetUp(shuffle);
}

// Passing false hides both reshuffle and close, so picking a candidate is the one action left in
// the window.
void PersonSelectionWindow::SetTutorial(bool notInTutorial) {
    if (auto* b = _reshuffleButton.Get()) b->GetSceneObject().SetActive(notInTutorial);
    if (auto* b = closeBtn.Get()) b->GetSceneObject().SetActive(notInTutorial);
}

void PersonSelectionWindow::SetActive(bool state) { GetSceneObject().SetActive(state); }

void PersonSelectionWindow::ApplySkin(const SimpleFrameSkin& frame) {
    for (auto& ref : _items)
        if (auto* item = ref.Get()) item->ApplySkin(frame);
}

// Runs from OnEnable too, so a language changed while the window was hidden is picked up when it
// is next shown.
void PersonSelectionWindow::Localize() {
    if (!localizerService) return;
    LocalizableExtension::LocalizeAll(_localizables, *localizerService);
    for (auto& ref : _items)
        if (auto* item = ref.Get()) item->Localize(*localizerService);
}

void PersonSelectionWindow::Register(engine::Registry& registry) {
    registry.AddWindow({.key = Key, .build = [](engine::SceneObject& root) { BuildInto(root); }});
}

PersonSelectionWindow& PersonSelectionWindow::BuildInto(engine::SceneObject& root) {
    auto& window = root.AddComponent<PersonSelectionWindow>();
    engine::ui::ViewBuilder b(root);
    PopupLook::OpenCard(b, {680, 720});
    b.Text("Title", "\U0001F476", 70).Anchor({0.5f, 1}).Pos({0, -70}).Size({300, 90}).RaycastTarget(false);
    b.Panel("Items").Anchor({0.5f, 0.5f}).Pos({0, 10}).Size({640, 420});
    for (int i = 0; i < 3; ++i) {
        auto& item = TownBirthChoiceItemNew::BuildInto(b.Last(), "Item" + std::to_string(i));
        // Offsets are -216, 0 and 216 for the three items, which centres the row in the panel.
        item.GetSceneObject().GetRectTransform()->SetAnchoredPosition({216.f * float(i - 1), 0});
        window._items.emplace_back(&item);
    }
    // Closes the Items panel, so that the reshuffle button below lands in the card and not among
    // the candidates.
    b.End();
    CostTypeButton& reshuffle = CostTypeButton::BuildInto(b.Container(), "Reshuffle", {240, 90}, PopupLook::Mark);
    reshuffle.GetSceneObject().GetRectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    reshuffle.GetSceneObject().GetRectTransform()->SetAnchoredPosition({0, 80});
    window._reshuffleButton = &reshuffle;
    b.Button("CloseButton", "\u00D7").Anchor({1, 1}).Pos({-50, -50}).Size({76, 76}).Color(engine::Color::FromBytes(234, 120, 152)).Bind(window.closeBtn);
    b.End();
    root.SetActive(false);
    return window;
}

}  // namespace kinloom
