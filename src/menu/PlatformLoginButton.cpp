/*
 * Builds a sign-in button with two labels laid over each other and shows one of them at a time.
 * The button keeps no login state of its own: SetLoggedInView turns one label on and the other
 * off, and IsLoggedInView reads the answer back from the sign-out label. Taps go out through
 * ClickedCallback, and the view stays as it is until its owner sets it again.
 */
#include "menu/PlatformLoginButton.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

void PlatformLoginButton::Awake() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.Invoke(); });
}

void PlatformLoginButton::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

void PlatformLoginButton::Localize(LocalizerService& service) { LocalizableExtension::LocalizeAll(_localizables, service); }

void PlatformLoginButton::SetLoggedInView(bool isLoggedIn) {
    if (auto* t = _loginText.Get()) t->SetEnabled(!isLoggedIn);
    if (auto* t = _logoutText.Get()) t->SetEnabled(isLoggedIn);
}

// A missing sign-out label counts as signed out.
bool PlatformLoginButton::IsLoggedInView() const { return _logoutText && _logoutText->IsEnabled(); }

PlatformLoginButton& PlatformLoginButton::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("PlatformLoginButton", &parent);
    auto& view = root.AddComponent<PlatformLoginButton>();
    engine::ui::ViewBuilder b(root);
    b.Button("Button", "").Stretch().Color(PopupLook::Accent).Bind(view._button);
    b.Text("LoginText", "Sign in", 30).Stretch({16, 16, 0, 0}).Color(engine::Color::White())
        .RaycastTarget(false).Bind(view._loginText);
    b.Text("LogoutText", "Sign out", 30).Stretch({16, 16, 0, 0}).Color(engine::Color::White())
        .RaycastTarget(false).Bind(view._logoutText);
    view._localizables = {TextLocalizable::Attach(view._loginText, "setting.sign_in"),
                          TextLocalizable::Attach(view._logoutText, "setting.sign_out")};
    // Leaves only "Sign in" enabled, as the two labels would otherwise be drawn over each other.
    view.SetLoggedInView(false);
    return view;
}

}  // namespace kinloom
