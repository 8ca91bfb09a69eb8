/*
 * Lets the player pick one of two save snapshots and hands the picked one to the listeners.
 * AnimateShow stores both sides and writes their summaries, and the buttons read the stored sides
 * when pressed, so the snapshots have to be set before a press carries a choice. The inherited
 * action button stands for the device and an added second button for the cloud. Both build paths
 * end in Arrange, which turns the standard action popup into two columns.
 */
#include "platform/CloudSyncConflictPopup.h"

#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace {
// With the format "Lv. {0}" and Level 12 the middle line reads "Lv. 12". An absent side shows its
// name over a dash.
std::string Summary(const std::string& side, const std::string& levelFormat, const std::optional<CloudSaveSnapshot>& s) {
    if (!s) return side + "\n-";
    return side + "\n" + engine::Format(levelFormat, s->Level) + "\n🪙 " + IntExtension::FormatNumber(s->HardCurrency, ".");
}

}  // namespace

engine::tween::Sequence CloudSyncConflictPopup::AnimateShow(std::optional<CloudSaveSnapshot> local,
                                                          std::optional<CloudSaveSnapshot> cloud) {
    // The whole snapshots are kept, not only the shown numbers, because the listener needs the
    // cloud side's Data bytes to apply that choice.
    _local = std::move(local);
    _cloud = std::move(cloud);
    const std::string levelFormat = _levelFormatL10N.GetRunningTranslateValue();
    if (auto* t = _localText.Get()) t->SetText(Summary(_localL10N.GetRunningTranslateValue(), levelFormat, _local));
    if (auto* t = _cloudText.Get()) t->SetText(Summary(_cloudL10N.GetRunningTranslateValue(), levelFormat, _cloud));
    return AnimateShow();
}

void CloudSyncConflictPopup::Choose(const std::optional<CloudSaveSnapshot>& snapshot) { ChooseCallback.InvokeCatching(snapshot); }

void CloudSyncConflictPopup::Start() {
    ActionPopup::Start();
    ActionCallback.Add(*this, [this] { Choose(_local); });
    if (auto* b = _cloudButton.Get())
        b->onClick.Add(*this, [this] {
            // The hide starts before the listeners run, so a listener that shows this popup again
            // is not undone by a hide coming after it.
            AnimateHide();
            Choose(_cloud);
        });
}

const ActionPopup::Texts& CloudSyncConflictPopup::ViewTexts() {
    static const Texts kTexts{"CloudSyncConflictPopup", "☁️", "cloud_conflict.title", "Which progress?", "cloud_conflict.content",
                              "", "cloud_conflict.local", "Keep this"};
    return kTexts;
}

CloudSyncConflictPopup& CloudSyncConflictPopup::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    auto& view = MakeActionPopup<CloudSyncConflictPopup>(parent, ViewTexts());
    Arrange(view);
    return view;
}

void CloudSyncConflictPopup::BuildInto(engine::SceneObject& root) {
    auto& view = MakeActionWindow<CloudSyncConflictPopup>(root, ViewTexts());
    // Makes AnimateShow and AnimateHide pass true on to Show and Hide; the popup from Build keeps
    // false.
    view._asWindow = true;
    Arrange(view);
}

// Replaces the single content text by two columns centred at x -140 and 140. Each is 250 wide, so
// with centred pivots they span -265 to -15 and 15 to 265, leaving a gap of 30.
void CloudSyncConflictPopup::Arrange(CloudSyncConflictPopup& view) {
    if (auto* t = view._contentText.Get()) t->GetSceneObject().SetActive(false);
    if (auto* b = view._button.Get()) {
        b->GetSceneObject().GetRectTransform()->SetAnchoredPosition({-140, 88});
        b->GetSceneObject().GetRectTransform()->SetSizeDelta({250, 96});
    }
    engine::ui::ViewBuilder b(view._contentRectTransform->GetSceneObject());
    b.Text("LocalText", "", 32).Anchor({0.5f, 0.5f}).Pos({-140, -50}).Size({250, 150}).Color(PopupLook::Ink).Bind(view._localText);
    b.Text("CloudText", "", 32).Anchor({0.5f, 0.5f}).Pos({140, -50}).Size({250, 150}).Color(PopupLook::Ink).Bind(view._cloudText);
    engine::Ref<engine::ui::Text> cloudLabel;
    b.Button("CloudButton", "Use cloud").Anchor({0.5f, 0}).Pos({140, 88}).Size({250, 96}).Color(PopupLook::Accent).Bind(view._cloudButton)
        .Bind(cloudLabel, "Label");
    // ViewTexts has room for one button label only, which the device side uses, so the second
    // button's key is attached here.
    view._localizables.push_back(TextLocalizable::Attach(cloudLabel, "cloud_conflict.remote"));
}

}  // namespace kinloom
