#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/DateTime.h"

#include "foundation/persistence/CloudPersonalData.h"

namespace kinloom {

struct PopupHistory {
    // Reminder keys already shown ("reminder_expired", "reminder_three_days", "reminder_one_day").
    std::map<std::string, bool> NoAdsReminders;
    bool operator==(const PopupHistory&) const = default;
};

struct GenericPlayerData {
    kinloom::PopupHistory PopupHistory;
    bool operator==(const GenericPlayerData&) const = default;
};

// Small facts of no feature of their own: today the popup history. The record's object holds, under
// "generic", the JSON text of the content as a string (not as a nested object).
class GenericPersonalData : public CloudPersonalData {
public:
    static constexpr const char* KeyGeneric = "generic";

    std::string FileName() const override { return "GenericPersonalData.dat"; }
    std::string CloudSaveKey() const override { return "cloud_generic_personal"; }
    GenericPlayerData& GetPlayerData() { return playerData; }

    // The no-ads reminder due for a player who has had temporary no-ads, by what is left of it and the
    // reminders given: at most one below 72 hours, one below 24 hours and one after the end.
    static std::optional<std::string> DueNoAdsReminder(bool noAdsActive, engine::TimeSpan left, const std::map<std::string, bool>& given);
    // Records the due reminder in the stored record, saves it and raises the run's no-ads notice; false when
    // none is due.
    static bool RecordDueNoAdsReminder(bool noAdsActive, engine::TimeSpan left);
    std::string Serialize() const override;
    // Without "generic" the content stays as it is; a null "generic" gives an empty one.
    void Deserialize(const std::string& value) override;

private:
    GenericPlayerData playerData;
};

}  // namespace kinloom
