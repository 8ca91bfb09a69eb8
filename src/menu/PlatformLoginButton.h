#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class Localizable;
class LocalizerService;

// The platform sign-in button both generations' settings screens carry: one label for signing in, one for
// signing out, whichever the screen's owner says applies. It only reports the tap.
class PlatformLoginButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _loginText;
    engine::Ref<engine::ui::Text> _logoutText;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<> ClickedCallback;

    // Through the old localiser / through the newer one.
    void Localize();
    void Localize(LocalizerService& service);
    void SetLoggedInView(bool isLoggedIn);
    bool IsLoggedInView() const;

    // A button named "PlatformLoginButton" under `parent`, showing the sign-in label; the caller places it.
    static PlatformLoginButton& Build(engine::SceneObject& parent);

protected:
    void Awake() override;
};

}  // namespace kinloom
