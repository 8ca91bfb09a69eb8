/*
 * Keeps two lists of notifications, scheduled and displayed, and mirrors both in one JSON file.
 * The constructor loads the file and hooks Fire into the frame's task phase; Fire moves entries
 * whose time has come from the first list to the second. Changes to either list go through
 * State::Save, which a living SaveHold postpones. Channels and the permission status are held in
 * memory only, so they start afresh with each run.
 */
#include "sdk/notifications/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/core/Answers.h"

namespace sdk::notifications {
namespace json = engine::json;
using engine::Json;

namespace {

constexpr const char* kTag = "Notifications";

// The fire time is written twice: FromJson reads back only the ticks, and the ISO text is never
// parsed.
Json ToJson(const Entry& e) {
    const auto& n = e.notification;
    return Json{{"id", e.id},
                {"channel", e.channel},
                {"title", n.title},
                {"text", n.text},
                {"small_icon", n.smallIcon},
                {"large_icon", n.largeIcon},
                {"fire_ticks", n.fireTime.Ticks()},
                {"fire_time", n.fireTime.ToIso8601()}};
}

std::optional<Entry> FromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    auto id = j.contains("id") ? json::TryInt(j["id"]) : std::nullopt;
    auto ticks = j.contains("fire_ticks") ? json::TryInt64(j["fire_ticks"]) : std::nullopt;
    // Ids start at 1 because SendNotification returns 0 for a refusal. The ticks are checked
    // against the range of DateTime before one is built from them.
    if (!id || *id <= 0 || !ticks || *ticks < 0 || *ticks > engine::DateTime::MaxValue().Ticks()) return std::nullopt;
    Entry e;
    e.id = *id;
    e.channel = json::GetString(j, "channel");
    // Ticks carry no kind, so Local is put back here to match what fireTime means.
    e.notification = {json::GetString(j, "title"), json::GetString(j, "text"), json::GetString(j, "small_icon"),
                      json::GetString(j, "large_icon"), engine::DateTime(*ticks, engine::DateTimeKind::Local)};
    return e;
}

}  // namespace

// SaveHold keeps a plain pointer to this object, so a hold must end before its LocalNotifications
// does.
struct LocalNotifications::State {
    explicit State(engine::Engine& e) : engine(e), permission(SdkSettings::Current().For(kSection, "permission")) {}

    engine::Engine& engine;
    Behaviour permission;
    PermissionStatus status = PermissionStatus::NotRequested;
    std::vector<Channel> channels;
    std::vector<Entry> scheduled;
    std::vector<Entry> displayed;
    // Not stored itself: Load raises it above the ids it reads, so a start with empty lists counts
    // from 1 again.
    int nextId = 1;
    int holds = 0;
    bool savePending = false;
    // Declared last and so destroyed first, while the members used by the frame hook and the
    // permission answer still exist.
    engine::Lifetime lifetime;

    static std::filesystem::path Path() { return engine::DataFolder::Path() / kFolder / kFile; }

    void Load() {
        auto file = Path();
        std::string error;
        auto doc = ReadJsonObject(file, error);
        const Json none = Json::array();
        // Dereferences doc, so it may be called only once doc is known to be set. A missing key
        // reads as an empty list, which is valid.
        auto list = [&](const char* key) -> const Json& {
            auto it = doc->find(key);
            return it == doc->end() ? none : *it;
        };
        // Both lists are checked before an entry is read, so a file of the wrong shape adds
        // nothing at all.
        if (doc && (!list("scheduled").is_array() || !list("displayed").is_array())) {
            doc.reset();
            error = "not a notification schedule";
        }
        if (!doc) {
            // No document and no error leaves the lists empty, with nothing to move aside.
            if (error.empty()) return;
            MoveAsideLogged(file, kTag, error, "nothing is scheduled");
            return;
        }
        auto read = [&](const Json& from, std::vector<Entry>& into) {
            for (const Json& j : from) {
                if (auto e = FromJson(j)) {
                    // Loaded ids 3 and 7 make the next one 8, whatever their order in the file.
                    nextId = std::max(nextId, e->id + 1);
                    into.push_back(std::move(*e));
                } else {
                    engine::Log::Error(kTag, file.string() + ": an entry without id or fire time skipped");
                }
            }
        };
        read(list("scheduled"), scheduled);
        read(list("displayed"), displayed);
    }

    void Save() {
        if (holds > 0) {
            // Only notes that a write is owed; the last hold to end makes it, with the lists as
            // they are by then.
            savePending = true;
            return;
        }
        savePending = false;
        Json doc{{"scheduled", Json::array()}, {"displayed", Json::array()}};
        for (const auto& e : scheduled) doc["scheduled"].push_back(ToJson(e));
        for (const auto& e : displayed) doc["displayed"].push_back(ToJson(e));
        const std::string text = json::Dump(doc, 1);
        if (engine::files::ReadText(Path()) == text) return;
        std::string error;
        // A failed write is only logged. The lists stay in memory, and the next change tries
        // again.
        if (!engine::files::WriteAtomic(Path(), text, &error))
            engine::Log::Error(kTag, Path().string() + " cannot be written: " + error);
    }

    // Entries whose fire time has come are displayed now.
    void Fire() {
        if (scheduled.empty()) return;
        const int64_t now = engine::Clock::Game().Now().Ticks();
        // Puts the entries still to come first and the due ones behind, each group in its old
        // order. At now = 100, fire times 50, 200, 100 become 200 | 50, 100: a time equal to now
        // is due.
        auto due = std::stable_partition(scheduled.begin(), scheduled.end(),
                                         [now](const Entry& e) { return e.notification.fireTime.Ticks() > now; });
        if (due == scheduled.end()) return;
        for (auto it = due; it != scheduled.end(); ++it) {
            engine::Log::Info(kTag, "Displayed '" + it->notification.title + "'");
            displayed.push_back(std::move(*it));
        }
        // The due entries have been moved from, so they must go before Save writes the list.
        scheduled.erase(due, scheduled.end());
        Save();
    }
};

LocalNotifications::LocalNotifications(engine::Engine& engine) : state_(std::make_unique<State>(engine)) {
    // Loaded before the hook is added, so entries that came due while the game was closed are
    // displayed the first time Fire runs.
    state_->Load();
    engine.AddPhaseHook(engine::FramePhase::Tasks, state_->lifetime, [this] { state_->Fire(); });
}

// Defined here because unique_ptr needs the complete State to delete it.
LocalNotifications::~LocalNotifications() = default;

LocalNotifications::SaveHold::SaveHold(LocalNotifications& owner) : state_(owner.state_.get()) { ++state_->holds; }

LocalNotifications::SaveHold::~SaveHold() {
    // Holds may nest: an inner one only lowers the count. If no Save was asked for meanwhile,
    // nothing is written.
    if (--state_->holds == 0 && state_->savePending) state_->Save();
}

LocalNotifications& LocalNotifications::Current() { return engine::Engine::Current().Module<LocalNotifications>(); }

void LocalNotifications::RequestPermission() {
    State& s = *state_;
    if (s.status != PermissionStatus::NotRequested) return;
    s.status = PermissionStatus::Pending;
    // The outcome is drawn at the request, not when the delay is over, and only once, as the
    // status has already left NotRequested.
    const bool denied = s.permission.NextFails();
    Answers::Current().After(s.lifetime, s.permission.delay, [&s, denied] {
        s.status = denied ? PermissionStatus::Denied : PermissionStatus::Granted;
        engine::Log::Info(kTag, denied ? "Permission denied" : "Permission granted");
    });
}

PermissionStatus LocalNotifications::Permission() const { return state_->status; }

void LocalNotifications::RegisterChannel(const Channel& channel) {
    auto& channels = state_->channels;
    auto it = std::find_if(channels.begin(), channels.end(), [&](const Channel& c) { return c.id == channel.id; });
    // A known id is overwritten in place, so ids stay unique and the order is kept.
    if (it != channels.end()) *it = channel;
    else channels.push_back(channel);
}

const std::vector<Channel>& LocalNotifications::Channels() const { return state_->channels; }

int LocalNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
    State& s = *state_;
    if (std::none_of(s.channels.begin(), s.channels.end(), [&](const Channel& c) { return c.id == channelId; })) {
        engine::Log::Error(kTag, "No channel \"" + channelId + "\"; '" + notification.title + "' is not scheduled");
        return 0;
    }
    // An id is used up only after the channel check. Neither the permission nor the fire time is
    // looked at: a past time is displayed at the next Fire.
    Entry e{s.nextId++, channelId, notification};
    engine::Log::Info(kTag, "Scheduled '" + notification.title + "' at " + notification.fireTime.ToIso8601());
    s.scheduled.push_back(std::move(e));
    s.Save();
    return s.scheduled.back().id;
}

void LocalNotifications::CancelAllScheduled() {
    if (state_->scheduled.empty()) return;
    state_->scheduled.clear();
    state_->Save();
}

void LocalNotifications::CancelAllDisplayed() {
    if (state_->displayed.empty()) return;
    state_->displayed.clear();
    state_->Save();
}

const std::vector<Entry>& LocalNotifications::Scheduled() const { return state_->scheduled; }
const std::vector<Entry>& LocalNotifications::Displayed() const { return state_->displayed; }

}  // namespace sdk::notifications
