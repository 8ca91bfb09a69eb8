#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/SectionWindow.h"
#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "lobby/AddressableUI.h"
#include "lobby/MenuButton.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

class GenericPopupRequest;
class GenericRewardWindow;
class UIRoot;

// What the lobby's handlers share: the lobby's views (held weakly: the scene owns them), the scene's bus, the
// connections Dispose drops, and the lifetime their callbacks, subscriptions and tasks end with.
// A handler still ends that lifetime in its own destructor, so the guards of its frames find its members.
class LobbyHandler {
public:
    LobbyHandler(const LobbyHandler&) = delete;
    LobbyHandler& operator=(const LobbyHandler&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void Dispose() { disposable.Dispose(); }

protected:
    LobbyHandler(UIRoot* uiRoot, engine::MessageBus& bus);
    // What every handler is made from: the lobby's views (none outside a lobby) and the scene's bus.
    static UIRoot* UIRootOf(engine::di::LifetimeScope& scope);
    static engine::MessageBus& BusOf(engine::di::LifetimeScope& scope);

    // `handler` for each message M, as long as this handler lives and until Dispose.
    template <class M, class F>
    void Listen(F handler) {
        disposable.Add(bus->Subscribe<M>(lifetime_, std::move(handler)));
    }
    // `onToggle(type, token)` for each section the footer or a flow asks for; the switch waits for its task.
    template <class F>
    void ListenToSectionToggle(F onToggle) {
        disposable.Add(bus->SubscribeAsync<MenuButton::ToggleSection>(
            lifetime_, [onToggle = std::move(onToggle)](const MenuButton::ToggleSection& m, engine::CancelToken token) {
                return onToggle(m.SectionType, token);
            }));
    }
    template <class H>
    void ListenToSectionToggle(H* self, engine::Task<> (H::*onToggle)(SectionWindow::SectionType, engine::CancelToken)) {
        ListenToSectionToggle([self, onToggle](SectionWindow::SectionType type, engine::CancelToken token) {
            return (self->*onToggle)(type, token);
        });
    }

    // The window of `handle`, made when needed; an empty Ref, with `missing` logged under `tag`, when the
    // lobby has none or it cannot be made.
    template <class T>
    engine::Task<engine::Ref<T>> WindowOf(AddressableUI<T>* handle, std::string tag, std::string missing) {
        engine::Ref<T> window;
        if (handle) window = co_await handle->GetAsync();
        if (!window) engine::Log::Error(tag, missing);
        co_return window;
    }

    // The lobby's reward window with `rewards`, once its entrance has played; `request` says when the player
    // has closed it. None, with `missing` logged under `tag`, when the lobby has no such window.
    struct ShownReward {
        engine::Ref<GenericRewardWindow> window;
        std::shared_ptr<GenericPopupRequest> request;
    };
    engine::Task<std::optional<ShownReward>> ShowRewardWindow(std::vector<SimpleGameItem> rewards, std::string tag,
                                                              std::string missing);

    // Clears a flow's running flag however the flow ends, unless the handler has gone first.
    struct RunningGuard {
        engine::Lifetime::Weak alive;
        bool& running;
        ~RunningGuard() {
            if (alive.Alive()) running = false;
        }
    };

    engine::Ref<UIRoot> uiRoot;
    engine::MessageBus* bus;
    engine::DisposeBag disposable;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
