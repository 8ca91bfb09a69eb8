#pragma once
#include "lobby/SettingsWindowBase.h"

namespace kinloom {

class GeneralHandler;

// The settings over a level: the shared settings window (sound, vibration, language, version, player id)
// and giving up the level.
class IngameSettingsWindow : public SettingsWindowBase {
public:
    static constexpr const char* Key = "IngameSettings";

    GeneralHandler* generalHandler = nullptr;
    engine::Ref<engine::ui::Button> giveUp;

    void Inject(engine::di::Resolver& resolver) override;

    static void BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;

private:
    void OnGiveUp();
};

}  // namespace kinloom
