#pragma once

namespace kinloom {

namespace config {
struct EventData;
}

// Whether an event's data carries the config, visuals and rewards records its type needs.
class EventValidator {
public:
    // The records are tested in that order; the first one missing or of another class refuses it quietly. A
    // type without records of its own is logged.
    bool IsValid(const config::EventData& data) const;
};

}  // namespace kinloom
