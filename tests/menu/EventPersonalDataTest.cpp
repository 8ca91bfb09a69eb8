/*
 * Checks how the saved record of event states is written and read back. The format is nested:
 * "events" holds a string that is itself a JSON list, and each entry holds its state as a further
 * JSON string under "Data". States are kept by event type, one for each.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "features/events/EventPersonalData.h"

using namespace kinloom;

namespace {

TEST(EventPersonalDataTest, ANewRecordWritesAnEmptyListAndARoundTripKeepsEveryState) {
    EventPersonalData fresh;
    // The expected value is the two-character string "[]", not a JSON array, because the list is
    // stored as text inside the outer document.
    EXPECT_EQ(engine::Json::parse(fresh.Serialize()).at("events"), "[]");

    EventPersonalData record;
    EventStateData calendar;
    calendar.ID = "1798362000";
    calendar.EventKey = "advent";
    calendar.SetEventStarted();
    calendar.eventData = engine::Json{{"RngSeed", 7}};
    record.SetEventState(config::EventType::CalendarEvent, calendar);
    // This state is never started and has no event data, the opposite of the calendar one, so the
    // round trip covers both the filled and the empty form.
    EventStateData town;
    town.ID = "egg";
    record.SetEventState(config::EventType::TownCollectEvent, town);

    EventPersonalData read;
    read.Deserialize(record.Serialize());
    const EventStateData* c = read.TryGetEventData(config::EventType::CalendarEvent);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ID, "1798362000");
    EXPECT_EQ(c->EventKey, "advent");
    EXPECT_TRUE(c->EventStarted);
    ASSERT_TRUE(c->eventData);
    EXPECT_EQ(c->eventData->at("RngSeed"), 7);
    const EventStateData* t = read.TryGetEventData(config::EventType::TownCollectEvent);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->EventStarted);
    EXPECT_FALSE(t->eventData) << "\"null\" reads as none";
}

TEST(EventPersonalDataTest, TheLastStateOfATypeWinsAndARecordWithoutEventsKeepsItsStates) {
    EventStateData first, second;
    first.ID = "1";
    second.ID = "2";
    // Built by hand because SetEventState works by type, while the saved list can name a type
    // twice. Type 1 is read back as CalendarEvent, and of the two entries with IDs "1" and "2" the
    // later one stays.
    const std::string list = nlohmann::ordered_json::array({{{"Type", 1}, {"Data", engine::json::Dump(first.Serialize())}},
                                                            {{"Type", 1}, {"Data", engine::json::Dump(second.Serialize())}}})
                                 .dump();
    EventPersonalData record;
    record.Deserialize(nlohmann::ordered_json{{"events", list}}.dump());
    ASSERT_TRUE(record.TryGetEventData(config::EventType::CalendarEvent));
    EXPECT_EQ(record.TryGetEventData(config::EventType::CalendarEvent)->ID, "2");

    // Reads into the record that already holds ID "2": a document without "events" leaves the
    // states alone instead of clearing them. Text that isn't JSON is a different case and throws.
    record.Deserialize("{}");
    EXPECT_TRUE(record.TryGetEventData(config::EventType::CalendarEvent)) << "no \"events\": kept";
    EXPECT_THROW(record.Deserialize("{not json"), std::runtime_error) << "the store moves such a file aside";
}

}  // namespace
