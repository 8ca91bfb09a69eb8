/*
 * Asks the player to confirm a purchase and hands the choice to one callback. Open builds the
 * sheet and wires both buttons to Finish, which uses the callback up. Destroying the sheet also
 * ends in Finish, so a click must finish first and destroy second, or its answer would become a
 * cancel.
 */
#include "sdk/store/PurchaseDialog.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/text/RichText.h"
#include "engine/ui/ViewBuilder.h"

namespace sdk::store {

std::string PurchaseDialog::Question(const std::string& title, const std::string& price) {
    return "Buy " + title + " for " + price + "?";
}

engine::Ref<engine::SceneObject> PurchaseDialog::Open(const std::string& title, const std::string& price, Answer answer) {
    using engine::Color;
    engine::SceneObject& root = engine::SceneObject::CreateUI("PurchaseDialog");
    root.GetWorld().Keep(root);
    // Above every window of the game, as the platform's own sheet would be.
    root.GetOrAddComponent<engine::Canvas>().SetSortingOrder(30000);
    auto& dialog = root.AddComponent<PurchaseDialog>();
    dialog.answer_ = std::move(answer);
    engine::Ref<PurchaseDialog> ref(&dialog);
    // The reference is looked up when the click comes, so a click that arrives after the dialog is
    // gone does nothing.
    auto click = [ref](const char* outcome) {
        return [ref, outcome] {
            if (PurchaseDialog* d = ref.Get()) {
                d->Finish(outcome);
                engine::Destroy(d->GetSceneObject());
            }
        };
    };
    const auto ink = Color::FromBytes(33, 33, 33);
    engine::ui::ViewBuilder b(root);
    b.Panel("Backdrop", Color(0, 0, 0, 0.55f)).Stretch()
        .Panel("Sheet", Color::FromBytes(250, 250, 250)).Anchor({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 420})
            .Text("Store", "Store", 30).Top(64, 24).Color(Color::FromBytes(96, 96, 96))
            .Text("Question", engine::EscapeRichText(Question(title, price)), 42).Stretch({40, 40, 96, 150}).Color(ink)
            .Row("Buttons", 32).Bottom(104, 36).Padded({40, 40, 0, 0})
                .Button("Cancel", "Cancel", click("cancel")).Flexible(1).Color(Color::FromBytes(138, 146, 158))
                .Button("Buy", "Buy", click("buy")).Flexible(1)
            .End()
        .End()
    .End();
    return engine::Ref<engine::SceneObject>(&root);
}

// The callback is moved out and cleared before it runs. The second call, from OnDestroy after a
// click, finds it empty and sends nothing, even if the callback itself destroys the dialog.
void PurchaseDialog::Finish(const std::string& outcome) {
    auto answer = std::move(answer_);
    answer_ = nullptr;
    if (answer) answer(outcome);
}

}  // namespace sdk::store
