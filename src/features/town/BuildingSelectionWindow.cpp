/*
 * Builds a hidden card with three choice items and a close button, fills the items for one
 * building site and reports the item picked together with that site. BuildInto binds the button
 * and the items, Start subscribes to them, and ResetView stores the site that a later pick sends
 * along.
 */
#include "features/town/BuildingSelectionWindow.h"

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/town/BuildingChoiceItem.h"
#include "features/town/BuildingModel.h"
#include "features/town/TownLot.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

void BuildingSelectionWindow::Inject(engine::di::Resolver& resolver) {
    localizerService = resolver.TryResolve<LocalizerService>();
}

void BuildingSelectionWindow::Start() {
    if (auto* b = close.Get()) b->onClick.Add(*this, [this] { SetActive(false); });
    for (auto& ref : _items)
        if (auto* item = ref.Get())
            item->PickCallback.Add(*this, [this](BuildingChoiceItem& picked) {
                // The cast holds because _items has only BuildingChoiceItemNew elements.
                // SelectedLot is read when the pick happens, so this one subscription serves each
                // later ResetView.
                BuildingChoicePickedCallback.InvokeCatching(static_cast<BuildingChoiceItemNew&>(picked), SelectedLot.Get());
            });
}

void BuildingSelectionWindow::ResetView(TownLot* lot, const std::vector<BuildingModel*>& models,
                                        const CostItem& premiumCost, const SimpleGameItem* reward) {
    SelectedLot = lot;
    BuildingChoiceItem::ShowModels(_items, models, [&](BuildingChoiceItemNew& item, BuildingModel& model) {
        // A normal model pays nothing when built: it shows no reward.
        item.SetReward(model.IsExclusive() ? reward : nullptr);
        item.SetPremiumCost(premiumCost);
        item.ResetView(model);
    });
}

void BuildingSelectionWindow::SetTutorial(bool notInTutorial) {
    // True brings the close button back, false takes it away.
    if (auto* b = close.Get()) b->GetSceneObject().SetActive(notInTutorial);
}

void BuildingSelectionWindow::SetActive(bool state) { GetSceneObject().SetActive(state); }

void BuildingSelectionWindow::Localize() {
    // The localizer is resolved with TryResolve and may be null; the texts then stay as they were
    // built.
    if (!localizerService) return;
    LocalizableExtension::LocalizeAll(_localizables, *localizerService);
    for (auto& ref : _items)
        if (auto* item = ref.Get()) item->Localize(*localizerService);
}

void BuildingSelectionWindow::Register(engine::Registry& registry) {
    registry.AddWindow({.key = Key, .build = [](engine::SceneObject& root) { BuildInto(root); }});
}

BuildingSelectionWindow& BuildingSelectionWindow::BuildInto(engine::SceneObject& root) {
    auto& window = root.AddComponent<BuildingSelectionWindow>();
    engine::ui::ViewBuilder b(root);
    PopupLook::OpenCard(b, {680, 620});
    b.Text("Title", "\U0001F3D7\uFE0F", 70).Anchor({0.5f, 1}).Pos({0, -70}).Size({300, 90}).RaycastTarget(false);
    b.Panel("Items").Anchor({0.5f, 0.5f}).Pos({0, -40}).Size({640, 380});
    for (int i = 0; i < 3; ++i) {
        // Nothing is added through b inside the loop, so Last() remains the Items panel and the
        // three items become siblings under it.
        auto& item = BuildingChoiceItemNew::BuildInto(b.Last(), "Item" + std::to_string(i));
        // Offsets from the middle are -216, 0 and 216, which keeps the row centred in the panel.
        item.GetSceneObject().GetRectTransform()->SetAnchoredPosition({216.f * float(i - 1), 0});
        window._items.emplace_back(&item);
    }
    // Closes the Items panel, so that the close button is placed against the card's corner and not
    // the panel's.
    b.End();
    b.Button("CloseButton", "\u00D7").Anchor({1, 1}).Pos({-50, -50}).Size({76, 76}).Color(engine::Color::FromBytes(234, 120, 152)).Bind(window.close);
    b.End();
    root.SetActive(false);
    return window;
}

}  // namespace kinloom
