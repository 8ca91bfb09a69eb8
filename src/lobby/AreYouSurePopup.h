#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/DeleteAccountService.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class Localizable;

// The account-deletion confirmation inside both generations' settings screens: close and cancel hide it,
// delete wipes the local progress and quits. When a file of the game cannot be removed it stays open and
// tells the player so, with only its close button, instead of quitting as if all were gone.
class AreYouSurePopup : public engine::Component {
public:
    static constexpr const char* kQuestionId = "setting.delete_account_question";
    static constexpr const char* kFailedId = "setting.delete_account_failed";
    static constexpr const char* kQuestionText = "All progress on this device will be deleted. This cannot be undone.";
    static constexpr const char* kFailedText = "Some of your data could not be deleted. Please try again later.";

    engine::Ref<engine::ui::Button> close;
    engine::Ref<engine::ui::Button> cancel;
    engine::Ref<engine::ui::Button> deleteButton;
    engine::Ref<engine::ui::Text> message;
    std::vector<engine::Ref<Localizable>> localizables;
    // How a file is removed (empty: the file system's; tests make it fail).
    DeleteAccountService::Remover removeFile;

    // Shows (in its question state) or hides the confirmation.
    void SetActive(bool state);
    void DeleteAccount();
    void Close() { SetActive(false); }
    bool IsShowingFailure() const { return showingFailure; }
    void Localize();

    // The confirmation, hidden, over the whole of `parent`.
    static AreYouSurePopup& Build(engine::SceneObject& parent);

protected:
    void Awake() override;
    void OnEnable() override { Localize(); }

private:
    void ShowQuestion(bool question);
    Localizable* MessageLabel() const;
    bool showingFailure = false;
};

}  // namespace kinloom
