/*
 * Checks how event states are written into a player's record, read back, and kept through a
 * restart and a cloud copy. The format nests text in text: "events" is a string that holds a list,
 * an element's "Data" is a string that holds a state, and "event_data" inside that is a string
 * again. Elements and RecordOf peel off and put on the outer layers. The plain tests build records
 * of their own, while the fixture tests share the one held by PersonalDataManager. Progress is
 * handed out as a pointer to a live object, so a change made through it must reach the next
 * Serialize.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "features/events/EventPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "platform/GameCloudSaveManager.h"
#include "support/EngineFixture.h"
#include "support/FileText.h"

using namespace kinloom;
using engine::Json;

namespace {

// Two progress classes of their own, as two events would keep them.
struct Lanterns {
    int Lit = 0;
    std::vector<int> Days;
    Json ToJson() const { return {{"Lit", Lit}, {"Days", Days}}; }
    // Gives nullopt unless "Lit" is there as an integer, and find also answers end() on JSON that
    // is no object, so {"Scales":2}, 7 and [1] are all refused. "Days" may be missing and then
    // reads as empty.
    static std::optional<Lanterns> FromJson(const Json& j) {
        auto lit = j.find("Lit");
        if (lit == j.end() || !lit->is_number_integer()) return std::nullopt;
        Lanterns l;
        l.Lit = lit->get<int>();
        for (const auto& d : j.value("Days", Json::array())) l.Days.push_back(d.get<int>());
        return l;
    }
};

struct Dragons {
    int Scales = 0;
    Json ToJson() const { return {{"Scales", Scales}}; }
    // The one key tells the classes apart: a text holding only "Lit" and "Days" has no "Scales"
    // and gives nullopt.
    static std::optional<Dragons> FromJson(const Json& j) {
        if (!j.contains("Scales")) return std::nullopt;
        return Dragons{j["Scales"].get<int>()};
    }
};

// Sets no progress, which is why the first test expects the text "null" for "event_data".
EventStateData CnyState() {
    EventStateData state;
    state.Type = config::EventType::CalendarEvent;
    state.ID = "1707264000";
    state.EventKey = "cny";
    return state;
}

// The elements of a record's text: its "events" string read as a list.
Json Elements(const std::string& recordText) {
    // Two parses are needed, as the first yields an object whose "events" is still a string. A
    // record without that member makes at() throw and fails the test.
    return Json::parse(Json::parse(recordText).at("events").get<std::string>());
}

// The reverse of Elements: the inner dump stores the list as text, and the outer dump escapes its
// quotes.
std::string RecordOf(const Json& elements) { return Json{{"events", elements.dump()}}.dump(); }

TEST(EventSaveRecordTest, AStateIsWrittenAsItsTypeAndItsOwnText) {
    EventPersonalData record;
    record.SetEventState(config::EventType::CalendarEvent, CnyState());
    Json elements = Elements(record.Serialize());
    ASSERT_EQ(elements.size(), 1u);
    // "Data" is compared as text, so the order of its members and the lack of spaces count, not
    // only the values.
    EXPECT_EQ(elements[0].dump(),
              Json({{"Type", 1},
                    {"Data", R"({"event_type":1,"event_identifier":"1707264000","event_started":false,"event_key":"cny","event_data":"null"})"}})
                  .dump());
}

TEST(EventSaveRecordTest, TheProgressIsReadWithItsOwnClassOnly) {
    EventPersonalData record;
    EventStateData state = CnyState();
    state.SetAdditionalData(Lanterns{3, {1, 2, 5}});
    record.SetEventState(config::EventType::CalendarEvent, state);

    // A second record is filled from the text, so the progress cannot simply be the object that
    // was set above.
    EventPersonalData read;
    read.Deserialize(record.Serialize());
    EventStateData* saved = nullptr;
    Lanterns* lanterns = nullptr;
    ASSERT_TRUE(read.TryGetEventData(config::EventType::CalendarEvent, saved, lanterns));
    EXPECT_EQ(lanterns->Lit, 3);
    EXPECT_EQ(lanterns->Days, (std::vector<int>{1, 2, 5}));
    // The repeated request has to give the same pointer: were it a fresh copy, setting Lit to 4
    // would be lost at the next save.
    Lanterns* again = nullptr;
    ASSERT_TRUE(saved->TryGetEventData(again));
    EXPECT_EQ(again, lanterns) << "the same object from then on";
    again->Lit = 4;
    // A request with the wrong class must not disturb the live Lanterns either, as the save below
    // still has to carry its Lit.
    Dragons* dragons = nullptr;
    EXPECT_FALSE(saved->TryGetEventData(dragons)) << "a progress of another class";
    EXPECT_EQ(dragons, nullptr);

    EventPersonalData afterChange;
    afterChange.Deserialize(read.Serialize());
    ASSERT_TRUE(afterChange.TryGetEventData(config::EventType::CalendarEvent, saved, lanterns));
    EXPECT_EQ(lanterns->Lit, 4) << "the owner's change is written by the next save";
}

TEST(EventSaveRecordTest, AProgressThatIsNoObjectOfTheClassGivesFalseAndStaysAsItIs) {
    struct Case {
        const char* name;
        const char* eventData;
    } cases[] = {
        {"null", "null"},
        {"a number", "7"},
        {"an array", "[1]"},
        {"an object that does not convert", R"({"Scales":2})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json state = CnyState().Serialize();
        // The member holds text, so the case "7" is the JSON number 7 written as a string, not a
        // number in the state itself.
        state["event_data"] = c.eventData;
        EventPersonalData record;
        record.Deserialize(RecordOf(Json::array({{{"Type", 1}, {"Data", state.dump()}}})));
        EventStateData* saved = nullptr;
        Lanterns* lanterns = nullptr;
        // False does not mean that there is no state: saved is still filled, and only the progress
        // pointer stays null.
        EXPECT_FALSE(record.TryGetEventData(config::EventType::CalendarEvent, saved, lanterns));
        EXPECT_EQ(lanterns, nullptr);
        ASSERT_NE(saved, nullptr);
        // A refused text has to be written back unchanged, so {"Scales":2} can still be read later
        // with the class it fits.
        EXPECT_EQ(Json::parse(Elements(record.Serialize())[0]["Data"].get<std::string>())["event_data"], c.eventData)
            << "nothing is lost";
    }
    EventPersonalData empty;
    EventStateData* saved = nullptr;
    Lanterns* lanterns = nullptr;
    EXPECT_FALSE(empty.TryGetEventData(config::EventType::CalendarEvent, saved, lanterns)) << "no state";
}

TEST(EventSaveRecordTest, AnUnreadableStateIsSkippedAndTheOthersAreRead) {
    EventStateData town;
    town.Type = config::EventType::TownCollectEvent;
    town.ID = "egg";
    // Six elements, of which the first and last are good. The four between fail in different ways:
    // no object, no "Data", "Data" that is not JSON, and a state whose inner progress text is
    // broken. The bad ones of type 1 come after the good one and must not displace it, and the
    // town state at the end shows that reading goes on past them.
    Json elements = Json::array({{{"Type", 1}, {"Data", engine::json::Dump(CnyState().Serialize())}},
                                 "not an element",
                                 {{"Type", 2}},
                                 {{"Type", 1}, {"Data", "{broken"}},
                                 {{"Type", 1}, {"Data", R"({"event_data":"{broken"})"}},
                                 {{"Type", 2}, {"Data", engine::json::Dump(town.Serialize())}}});
    EventPersonalData record;
    engine::LogCapture log;
    record.Deserialize(RecordOf(elements));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "skipped"), 4);
    ASSERT_TRUE(record.TryGetEventData(config::EventType::CalendarEvent));
    EXPECT_EQ(record.TryGetEventData(config::EventType::CalendarEvent)->EventKey, "cny");
    ASSERT_TRUE(record.TryGetEventData(config::EventType::TownCollectEvent));
    EXPECT_EQ(record.TryGetEventData(config::EventType::TownCollectEvent)->ID, "egg");
    EXPECT_EQ(Elements(record.Serialize()).size(), 2u) << "the next save keeps both";
}

TEST(EventSaveRecordTest, ARecordThatIsNotJsonThrowsAndKeepsItsStates) {
    // One text breaks at the outer layer and the other only in the inner list, so a failure found
    // late must leave the states untouched as well.
    for (const char* text : {"{not json", R"({"events":"[{broken"})"}) {
        SCOPED_TRACE(text);
        EventPersonalData record;
        record.SetEventState(config::EventType::CalendarEvent, CnyState());
        const std::string before = record.Serialize();
        EXPECT_THROW(record.Deserialize(text), std::runtime_error);
        EXPECT_EQ(record.Serialize(), before);
    }
    EventPersonalData record;
    record.SetEventState(config::EventType::CalendarEvent, CnyState());
    // Here both layers parse and only the shape is wrong. That is no error: nothing is thrown, and
    // the state held before is gone.
    record.Deserialize(R"({"events":"{}"})");
    EXPECT_FALSE(record.TryGetEventData(config::EventType::CalendarEvent)) << "an \"events\" text that is no list empties it";
}

class EventSaveRecordStoreTest : public testsupport::EngineFixture {
protected:
    // Asked for anew at each use instead of being kept in a variable, so that after Restart a test
    // sees what the manager holds then.
    static EventPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<EventPersonalData>(); }
};

TEST_F(EventSaveRecordStoreTest, TheProgressSurvivesARestart) {
    EventStateData state = CnyState();
    state.SetEventStarted();
    state.SetAdditionalData(Lanterns{2, {7}});
    Record().SetEventState(config::EventType::CalendarEvent, state);
    // Saved explicitly before the restart, so the checks below read stored values. The two
    // pointers are declared only afterwards, since they lead into the record that was read.
    PersonalDataManager::Instance().SavePersonalData<EventPersonalData>();
    Restart();
    EventStateData* saved = nullptr;
    Lanterns* lanterns = nullptr;
    ASSERT_TRUE(Record().TryGetEventData(config::EventType::CalendarEvent, saved, lanterns));
    EXPECT_TRUE(saved->EventStarted);
    EXPECT_EQ(saved->ID, "1707264000");
    EXPECT_EQ(lanterns->Lit, 2);
    EXPECT_EQ(lanterns->Days, std::vector<int>{7});
}

TEST_F(EventSaveRecordStoreTest, AnUnreadableFileIsKeptAsideAndReadAsEmpty) {
    const auto file = engine::DataFolder::Path() / "EventPersonalData.dat";
    // Has to be in place before Record() is called, as that call is what meets the text. The
    // string is cut off before its closing quote, so already the outer parse fails.
    testsupport::WriteFile(file, R"({"events":"[{broken)");
    EXPECT_FALSE(Record().TryGetEventData(config::EventType::CalendarEvent));
    EXPECT_EQ(testsupport::ReadFile(engine::DataFolder::Path() / "EventPersonalData.dat.bad"), R"({"events":"[{broken)");
}

TEST_F(EventSaveRecordStoreTest, TheCloudCopyCarriesTheRecordAndAnEmptySectionLeavesIt) {
    GameCloudSaveManager cloud;
    Record().SetEventState(config::EventType::CalendarEvent, CnyState());
    const std::vector<uint8_t> bytes = cloud.GetClientsData();
    Json document = Json::parse(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(document.contains("cloud_event_personal"));
    EXPECT_EQ(Elements(document["cloud_event_personal"].dump())[0]["Type"], 1);

    // Makes the local record differ from the copy in two ways, a new ID and a second state.
    // Applying the copy must undo both, which shows that the section replaces the whole record and
    // is not merged into it.
    EventStateData other = CnyState();
    other.ID = "1738800000";
    Record().SetEventState(config::EventType::CalendarEvent, other);
    Record().SetEventState(config::EventType::TownCollectEvent, EventStateData{});
    auto apply = [&](const Json& doc) {
        const std::string text = doc.dump();
        return cloud.ProcessClientsData(std::vector<uint8_t>(text.begin(), text.end()));
    };
    ASSERT_TRUE(apply(Json{{"cloud_event_personal", document["cloud_event_personal"]}}));
    ASSERT_TRUE(Record().TryGetEventData(config::EventType::CalendarEvent));
    EXPECT_EQ(Record().TryGetEventData(config::EventType::CalendarEvent)->ID, "1707264000") << "replaced";
    EXPECT_FALSE(Record().TryGetEventData(config::EventType::TownCollectEvent));

    ASSERT_TRUE(apply(Json{{"cloud_event_personal", Json::object()}}));
    ASSERT_TRUE(Record().TryGetEventData(config::EventType::CalendarEvent)) << "an empty section leaves the states";
    // This test never calls SavePersonalData itself, so the state found after the restart was
    // stored by the cloud calls.
    Restart();
    ASSERT_TRUE(Record().TryGetEventData(config::EventType::CalendarEvent)) << "and the cloud flow saved the record";
    EXPECT_EQ(Record().TryGetEventData(config::EventType::CalendarEvent)->ID, "1707264000");
}

}  // namespace
