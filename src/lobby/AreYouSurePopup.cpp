/*
 * Asks the player to confirm deleting their progress, and shows a failure message in the same card
 * if the deletion does not succeed. Build creates the card hidden, Awake connects its buttons, and
 * SetActive shows or hides it. ShowQuestion switches between the two states by changing the
 * message and the visibility of the delete and cancel buttons.
 */
#include "lobby/AreYouSurePopup.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "platform/DeleteAccountService.h"

namespace kinloom {

void AreYouSurePopup::Awake() {
    // A button that was not bound is skipped, so the popup also works without it.
    auto connect = [this](const engine::Ref<engine::ui::Button>& button, void (AreYouSurePopup::*fn)()) {
        if (auto* b = button.Get()) b->onClick.Add(*this, [this, fn] { (this->*fn)(); });
    };
    connect(close, &AreYouSurePopup::Close);
    connect(cancel, &AreYouSurePopup::Close);
    connect(deleteButton, &AreYouSurePopup::DeleteAccount);
}

void AreYouSurePopup::SetActive(bool state) {
    // The question is restored before the popup appears, so a failure from an earlier attempt is
    // not still on show.
    if (state) ShowQuestion(true);
    GetSceneObject().SetActive(state);
}

void AreYouSurePopup::DeleteAccount() {
    // Success changes nothing in the popup; only a failed result switches it to the failure
    // message.
    if (DeleteAccountService::DeleteAllPlayerProgress(removeFile).Ok()) return;
    ShowQuestion(false);
}

Localizable* AreYouSurePopup::MessageLabel() const {
    return message ? message->GetSceneObject().GetComponent<Localizable>() : nullptr;
}

void AreYouSurePopup::ShowQuestion(bool question) {
    showingFailure = !question;
    if (auto* b = deleteButton.Get()) b->GetSceneObject().SetActive(question);
    if (auto* b = cancel.Get()) b->GetSceneObject().SetActive(question);
    const char* english = question ? kQuestionText : kFailedText;
    // The English text is set first, so a message without a TextLocalizable label still changes
    // with the state.
    if (auto* t = message.Get()) t->SetText(english);
    if (auto* label = dynamic_cast<TextLocalizable*>(MessageLabel())) {
        // The label gets the new id and English text before it localises, so later passes over
        // `localizables` work on the message now shown rather than the previous one.
        label->_overrideL10NId = question ? kQuestionId : kFailedId;
        label->_origTextValue = english;
        label->Localize();
    }
}

void AreYouSurePopup::Localize() { LocalizableExtension::LocalizeAll(localizables); }

AreYouSurePopup& AreYouSurePopup::Build(engine::SceneObject& parent) {
    namespace ui = engine::ui;
    // Awake connects only buttons that are already bound, and they are bound after the component
    // is added, so it must not run before the bindings below are made.
    engine::BuildHold hold;
    ui::ViewBuilder root(parent);
    root.Panel("AreYouSurePopup");
    engine::SceneObject& object = root.Last();
    root.End();
    auto& view = object.AddComponent<AreYouSurePopup>();
    ui::ViewBuilder b(object);
    PopupLook::OpenCard(b, {580, 560});
    engine::Ref<ui::Text> title, deleteLabel, cancelLabel;
    b.Text("Title", "Delete account?", 46).Top(80, 40).Color(PopupLook::Ink).Bind(title);
    b.Button("Close", "✕").Anchor({1, 1}).Pos({-50, -50}).Size({68, 68}).Color(PopupLook::Mark).Bind(view.close);
    b.Text("Message", kQuestionText, 32)
        .Anchor({0.5f, 0.5f}).Pos({0, 40}).Size({480, 200}).Color(PopupLook::Ink).Bind(view.message);
    b.Button("Delete", "Delete").Anchor({0.5f, 0}).Pos({-125, 90}).Size({220, 96})
        .Color(engine::Color::FromBytes(226, 92, 82)).Bind(view.deleteButton).Bind(deleteLabel, "Label");
    b.Button("Cancel", "Cancel").Anchor({0.5f, 0}).Pos({125, 90}).Size({220, 96}).Color(PopupLook::Accent)
        .Bind(view.cancel).Bind(cancelLabel, "Label");
    b.End();
    view.localizables.push_back(TextLocalizable::Attach(title, "setting.delete_account_title"));
    view.localizables.push_back(TextLocalizable::Attach(view.message, kQuestionId));
    view.localizables.push_back(TextLocalizable::Attach(deleteLabel, "setting.delete_account_delete"));
    view.localizables.push_back(TextLocalizable::Attach(cancelLabel, "setting.delete_account_cancel"));
    // Left inactive until SetActive(true), which also puts it in its question state.
    object.SetActive(false);
    return view;
}

}  // namespace kinloom
