#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRegistration.h"
#include "app/GameDataHolder.h"
#include "app/GlobalLifetimeScope.h"
#include "app/LoadingStateService.h"
#include "app/LoadingTransition.h"
#include "app/ProgressService.h"
#include "app/SceneLoader.h"
#include "app/Section.h"
#include "app/SectionWindow.h"
#include "app/signals/GameLoadedSignal.h"
#include "app/signals/SectionSetSignal.h"
#include "engine/MessageBus.h"
#include "engine/SceneManager.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ScreenPoints.h"
#include "game/manager/RootFixture.h"
#include "lobby/FooterArea.h"
#include "lobby/MenuButton.h"
#include "lobby/PlayWindow.h"
#include "lobby/UIRoot.h"
#include "support/OfferPopupRoad.h"

namespace lobbytest {

// The newer generation booted for a player on a given level: the start-up lets the scene loader open the real
// lobby, behind the loading screen, and shows it once the lobby has reported ready.
class LobbyTest : public RootTest {
protected:
    using Type = kinloom::SectionWindow::SectionType;

    LobbyTest() {
        subscriptions.push_back(bus().Subscribe<kinloom::SectionSetSignal>(
            [this](const kinloom::SectionSetSignal& s) { sectionsSet.push_back(s.SectionType); }));
        subscriptions.push_back(bus().Subscribe<kinloom::GameLoadedSignal>([this](const kinloom::GameLoadedSignal&) { loaded = true; }));
    }

    void BootTo(int level) {
        ASSERT_TRUE(GetEngine().GetScenes().LoadScene(kinloom::app::kBootScene));
        Global().Resolve<kinloom::ProgressService>().SetLevelNumber(level, false);
        ASSERT_TRUE(StepUntil([&] { return loaded && !Global().Resolve<kinloom::LoadingTransition>().AnyActive(); }, 900));
        ASSERT_NE(Lobby(), nullptr);
    }

    // Closes the offers the lobby shows on arrival with their close buttons, tapped.
    void PastArrivalOffers() { ASSERT_TRUE(testsupport::CloseArrivalOffers([this] { Step(); }, TapOffer())); }
    // Steps until `done`, tapping the close button of each offer popup on the way.
    bool StepPastOffersUntil(const std::function<bool()>& done, int frames) {
        return testsupport::StepUntilPastOffers([this] { Step(); }, TapOffer(), done, frames);
    }
    std::function<void(engine::Ref<engine::ui::Button>)> TapOffer() {
        return [this](engine::Ref<engine::ui::Button> close) { Tap(*close->GetSceneObject().GetRectTransform()); };
    }

    static engine::MessageBus& bus() { return engine::MessageBus::Current(); }
    kinloom::GlobalLifetimeScope& Global() { return *kinloom::GlobalLifetimeScope::Current(); }
    engine::di::LifetimeScope* Lobby() {
        return engine::di::LifetimeScope::Of(Global().Resolve<kinloom::SceneLoader>().LobbyScene());
    }
    kinloom::UIRoot& Root() { return Lobby()->Resolve<kinloom::UIRoot>(); }
    kinloom::FooterArea& Footer() { return *Root().Footer().Get(); }
    kinloom::PlayWindow& Play() { return *Root().PlayWindow().Get(); }
    kinloom::MenuButton* Tab(Type type) {
        for (const auto& t : Footer().footerItems)
            if (t && t->SectionType == type) return t.Get();
        return nullptr;
    }
    // The sections whose views are shown.
    std::vector<Type> Shown() {
        std::vector<Type> out;
        for (const auto& s : Root().Section().Get()->sections)
            if (s && s->sectionCanvases[0]->GetAlpha() == 1) out.push_back(s->sectionType);
        return out;
    }
    bool FooterShown() { return Footer().footerCanvasGroup->GetAlpha() == 1; }
    void Ask(Type type) { bus().PublishAsync(kinloom::MenuButton::ToggleSection(type)); }
    // A press and release at the middle of `rect`, through the scripted pointer, so what covers it takes the tap.
    void Tap(const engine::RectTransform& rect) {
        const engine::Rect r = rect.GetRect();
        engine::Vec2 screen;
        ASSERT_TRUE(engine::ui::LocalToScreenPoint(rect, {r.x + r.width / 2, r.y + r.height / 2}, screen));
        auto& input = GetEngine().Module<engine::Input>();
        input.Script().Press(input.NextFrame(), screen);
        Step();
        input.Script().Release(input.NextFrame(), screen);
        Step();
    }

    std::vector<Type> sectionsSet;
    bool loaded = false;

private:
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace lobbytest
