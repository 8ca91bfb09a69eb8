#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/task/Task.h"
#include "features/events/IEventWindow.h"
#include "foundation/config/EventSchema.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// A window an event brings: prepared for the running event, then opened with a hide callback that runs
// once when it hides again. Plainly drawn as a one-button card over a dimmed backdrop.
class EventWindow : public ActionPopup, public IEventWindow {
public:
    static constexpr int kSortingOrder = 700;

    EventWindow() { _hidesOnButtons = false; }

    // Prepares the content for the event.
    engine::Task<> SetWindow(std::shared_ptr<config::LiveGameEvent> gameEvent) override;
    void OpenWindow(std::function<void()> onHide) override;
    bool IsActive() const override { return _isActive; }
    // Hides the window and runs the hide callback once.
    engine::tween::Sequence AnimateHide() override;
    // The localised defaults, then the texts the event gave.
    void Localize() override;

protected:
    void Start() override;
    // A hidden window of type T over the whole of `root`, on its own canvas above the menu. Its labels are
    // localised by the window's own start, so the event's texts set before it stay.
    template <class T>
    static T& MakeEventWindow(engine::SceneObject& root, const Texts& texts) {
        AddCanvas(root);
        T& view = MakeActionWindow<T>(root, texts);
        for (auto& label : view._localizables)
            if (auto* l = label.Get()) l->autoInit = false;
        return view;
    }
    // Texts of the running event, kept over the localised defaults.
    void SetEventTitle(std::string text);
    void SetEventContent(std::string text);
    std::function<void()> _hideCallback;

private:
    static void AddCanvas(engine::SceneObject& root);
    bool _isActive = false;
    std::optional<std::string> _eventTitle, _eventContent;
};

}  // namespace kinloom
