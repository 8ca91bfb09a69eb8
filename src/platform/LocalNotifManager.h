#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Lifetime.h"
#include "engine/task/Task.h"
#include "foundation/localisation/L10NData.h"

namespace engine {
class Random;
}

namespace kinloom {

class GameCalendarManager;
class LocalizerBase;

// One reminder text pair and when it fires after the notifications were started in this run.
class LocalNotifData {
public:
    LocalNotifData() = default;
    LocalNotifData(std::string name, L10NData title, L10NData body, int delayInSeconds)
        : _name(std::move(name)), _titleL10N(std::move(title)), _bodyL10N(std::move(body)), _delayInSeconds(delayInSeconds) {}
    const std::string& Name() const { return _name; }
    const L10NData& TitleL10N() const { return _titleL10N; }
    const L10NData& BodyL10N() const { return _bodyL10N; }
    int DelayInSeconds() const { return _delayInSeconds; }

private:
    std::string _name;
    L10NData _titleL10N;
    L10NData _bodyL10N;
    int _delayInSeconds = 0;
};

// Templates of which one is drawn at each reschedule.
class LocalNotifPool {
public:
    LocalNotifPool() = default;
    LocalNotifPool(std::string name, std::vector<LocalNotifData> notifs) : _name(std::move(name)), _notifsData(std::move(notifs)) {}
    const std::string& Name() const { return _name; }
    const std::vector<LocalNotifData>& NotifsData() const { return _notifsData; }
    // Uniform over the templates; the pool must hold one.
    const LocalNotifData& RandomNotifData(engine::Random& random) const;

    // The pools of a "pools" document, in order. A template with a negative delay or without a title or body
    // text is skipped and logged; a document that is not one gives no pools.
    static std::vector<LocalNotifPool> FromJson(const engine::Json& doc, const std::string& source);
    // As above from the file's text; a text that does not parse is logged and gives no pools.
    static std::vector<LocalNotifPool> FromText(const std::string& text, const std::string& source);
    static std::vector<LocalNotifPool> LoadResource(const std::string& path = kResource);
    static constexpr const char* kResource = "Config/local_notif_pools.json";

private:
    std::string _name;
    std::vector<LocalNotifData> _notifsData;
};

// The platform's local notifications behind one controller per platform.
class BaseLocalNotifController {
public:
    explicit BaseLocalNotifController(std::string logName) : _logName(std::move(logName)) {}
    virtual ~BaseLocalNotifController() = default;
    engine::Lifetime& GetLifetime() { return _lifetime; }

    bool IsInitialized() const { return _isInitialized; }
    bool IsInitializing() const { return _isInitializing; }
    // Runs over frames where the platform asks the player; `onComplete` once initialised.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void ScheduleNotification(const std::string& title, const std::string& body, engine::DateTime fireTime) = 0;
    virtual void CancelAllNotifications() = 0;

protected:
    // Logs and refuses while one initialisation runs or after one finished.
    bool RefusesInitialize();
    // Logs and refuses before initialisation.
    bool RefusesSchedule() const;
    void MarkInitialized(const std::function<void()>& onComplete);

    bool _isInitialized = false;
    bool _isInitializing = false;

private:
    std::string _logName;
    engine::Lifetime _lifetime;

protected:
    engine::EndsLifetimeFirst _endsLifetime{_lifetime};
};

// The phone's notifications through the device layer: the permission asked, one default channel.
class AndroidLocalNotifController : public BaseLocalNotifController {
public:
    static constexpr const char* kChannelId = "default_channel";
    AndroidLocalNotifController(std::string smallIconId = {}, std::string largeIconId = {})
        : BaseLocalNotifController("Android"), _smallIconId(std::move(smallIconId)), _largeIconId(std::move(largeIconId)) {}
    void Initialize(std::function<void()> onComplete) override;
    void ScheduleNotification(const std::string& title, const std::string& body, engine::DateTime fireTime) override;
    void CancelAllNotifications() override;

private:
    engine::Task<> RunInitialize(std::function<void()> onComplete);
    std::string _smallIconId;
    std::string _largeIconId;
};

// For running in the editor: logs instead of scheduling. Not used by the manager.
class EditorLocalNotifController : public BaseLocalNotifController {
public:
    EditorLocalNotifController() : BaseLocalNotifController("Editor") {}
    void Initialize(std::function<void()> onComplete) override;
    void ScheduleNotification(const std::string& title, const std::string& body, engine::DateTime fireTime) override;
    void CancelAllNotifications() override;
};

// The other phone platform's, which schedules nothing. Not used by the manager.
class iOSLocalNotifController : public BaseLocalNotifController {
public:
    iOSLocalNotifController() : BaseLocalNotifController("iOS") {}
    void Initialize(std::function<void()> onComplete) override;
    void ScheduleNotification(const std::string& title, const std::string& body, engine::DateTime fireTime) override;
    void CancelAllNotifications() override {}
};

// Adds its own notifications after the pools' at each reschedule.
class BaseLocalNotifScheduler {
public:
    virtual ~BaseLocalNotifScheduler() = default;
    virtual void RunScheduler(BaseLocalNotifController& controller) = 0;
};

// The calendar event's reminders: 18:00 of the next unclaimed event days, and of the event's last day.
class CNYLocalNotifScheduler : public BaseLocalNotifScheduler {
public:
    // Without a manager, the game root's.
    explicit CNYLocalNotifScheduler(GameCalendarManager* manager = nullptr) : _cnyManager(manager) {}
    void RunScheduler(BaseLocalNotifController& controller) override;
    int _cnyGiftScheduleCount = 3;

private:
    GameCalendarManager* _cnyManager;
};

// The Christmas event schedules no reminders.
class XmasLocalNotifScheduler : public BaseLocalNotifScheduler {
public:
    void RunScheduler(BaseLocalNotifController&) override {}
};

class LocalNotifManager {
public:
    LocalNotifManager();
    ~LocalNotifManager();
    engine::Lifetime& GetLifetime() { return _lifetime; }

    // Once per run: takes the start time, then starts the controller.
    void Initialize();
    // Cancels everything, then one template per pool at the start time plus its delay, then the schedulers.
    void CancelAndReschedule();
    bool IsInitialized() const { return _androidController && _androidController->IsInitialized(); }
    BaseLocalNotifController* GetController() const { return _androidController.get(); }
    engine::DateTime InitializeDatetime() const { return _initializeDatetime; }

    engine::Callback<> InitializedCallback;

    std::unique_ptr<EditorLocalNotifController> _editorController;
    std::unique_ptr<BaseLocalNotifController> _androidController;
    std::unique_ptr<iOSLocalNotifController> _iosController;
    // Null: the running generation's.
    LocalizerBase* _localizer = nullptr;
    std::vector<LocalNotifPool> _notifPools;
    std::vector<std::unique_ptr<BaseLocalNotifScheduler>> _extraSchedulers;
    // The engine's unless set.
    engine::Random* _random = nullptr;

private:
    std::string Translate(const L10NData& text) const;
    engine::DateTime _initializeDatetime = engine::DateTime::MinValue();
    engine::Lifetime _lifetime;
    engine::EndsLifetimeFirst _endsLifetime{_lifetime};
};

}  // namespace kinloom
