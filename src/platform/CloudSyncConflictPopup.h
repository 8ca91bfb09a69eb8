#pragma once
#include <optional>

#include "foundation/localisation/L10NData.h"
#include "foundation/ui/ActionPopup.h"
#include "platform/CloudSaveSnapshot.h"

namespace kinloom {

// The local-or-cloud choice: both snapshots' levels and coins, one button each. ChooseCallback gets the
// chosen snapshot (none when that side is absent).
class CloudSyncConflictPopup : public ActionPopup {
public:
    engine::Ref<engine::ui::Text> _localText;
    engine::Ref<engine::ui::Text> _cloudText;
    engine::Ref<engine::ui::Button> _cloudButton;
    L10NData _levelFormatL10N{"home.level", "Lv. {0}", "UI"};
    L10NData _localL10N{"cloud_conflict.device", "This device", "UI"};
    L10NData _cloudL10N{"cloud_conflict.cloud", "Cloud", "UI"};

    // A window of the newer generation is switched on as it shows and off once hidden.
    bool _asWindow = false;

    engine::tween::Sequence AnimateShow(std::optional<CloudSaveSnapshot> local, std::optional<CloudSaveSnapshot> cloud);
    engine::tween::Sequence AnimateShow() override { return Show(_asWindow); }
    engine::tween::Sequence AnimateHide() override { return Hide(_asWindow); }
    engine::Callback<const std::optional<CloudSaveSnapshot>&> ChooseCallback;

    static CloudSyncConflictPopup& Build(engine::SceneObject& parent);
    // The window "SyncConflict" on `root` itself.
    static void BuildInto(engine::SceneObject& root);

protected:
    void Start() override;

private:
    static const Texts& ViewTexts();
    static void Arrange(CloudSyncConflictPopup& view);
    void Choose(const std::optional<CloudSaveSnapshot>& snapshot);
    std::optional<CloudSaveSnapshot> _local, _cloud;
};

}  // namespace kinloom
