#pragma once
#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/SceneLoader.h"
#include "engine/Ref.h"
#include "engine/World.h"
#include "engine/di/LifetimeScope.h"
#include "engine/ui/Button.h"
#include "features/race/RaceOfferWindow.h"
#include "lobby/UIRoot.h"

namespace testsupport {

// The lobby scene is up and no loading screen covers it.
inline bool LobbyReady() {
    auto* global = kinloom::GlobalLifetimeScope::Current();
    return global && global->Resolve<kinloom::SceneLoader>().LobbyScene() && !global->Resolve<kinloom::LoadingTransition>().AnyActive();
}

// The lobby's interface root, or null before the lobby scene's scope has one.
inline kinloom::UIRoot* LobbyRoot() {
    auto* global = kinloom::GlobalLifetimeScope::Current();
    auto* scope = global ? engine::di::LifetimeScope::Of(global->Resolve<kinloom::SceneLoader>().LobbyScene()) : nullptr;
    return scope ? scope->TryResolve<kinloom::UIRoot>() : nullptr;
}

// The level scene's interface root, or null while no level scene has one.
inline kinloom::UIRoot* LevelRoot() {
    auto* global = kinloom::GlobalLifetimeScope::Current();
    auto* scope = global ? engine::di::LifetimeScope::Of(global->Resolve<kinloom::SceneLoader>().GameScene()) : nullptr;
    return scope ? scope->TryResolve<kinloom::UIRoot>() : nullptr;
}

// A returning player past the race's unlock level lands in the lobby with the race offer in front of Play; the
// offer's close button, or null when no offer shows.
inline engine::Ref<engine::ui::Button> ShownRaceOfferClose(engine::World& world) {
    auto* offer = world.FindFirstObjectOfType<kinloom::RaceOfferWindow>();
    return offer && offer->IsShow() ? offer->closeButton : engine::Ref<engine::ui::Button>();
}

}  // namespace testsupport
