/*
 * Keeps the daily-challenge months in memory and turns them to and from JSON. Lookups scan the
 * list for a month and year; SafeGetProgress appends a missing month, which keeps each pair
 * single, while FindProgress leaves the record as it is. Saving writes only the month list, so
 * passes read from the older form are carried on inside their months.
 */
#include "features/challenges/DailyChallengePersonalData.h"

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/Json.h"

namespace kinloom {

std::string DailyChallengePersonalData::Serialize() const {
    engine::Json months = engine::Json::array();
    for (const auto& progress : monthProgresses) months.push_back(progress.ToJson());
    engine::Json j = engine::Json::object();
    j["month_progresses"] = std::move(months);
    return engine::json::Dump(j);
}

void DailyChallengePersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "DailyChallengePersonalData");
    // Everything is read into a separate record first, so an exception on the way leaves the
    // current months as they were.
    DailyChallengePersonalData read;
    for (const auto& month : engine::json::GetArray(j, "month_progresses"))
        if (month.is_object()) read.monthProgresses.push_back(DailyChallengeMonthProgress::FromJson(month));
    // 202403 splits into month 3 and year 2024; 202413 is skipped for its month. SafeGetProgress
    // reuses a month already read above, so the pass joins its wins.
    for (const auto& v : engine::json::GetArray(j, "pass_months"))
        if (auto code = engine::json::TryInt(v); code && *code % 100 >= 1 && *code % 100 <= 12 && *code / 100 >= 1)
            read.SafeGetProgress(*code % 100, *code / 100).hasPass = true;
    monthProgresses = std::move(read.monthProgresses);
}

DailyChallengeMonthProgress& DailyChallengePersonalData::SafeGetProgress(const engine::DateTime& date) {
    return SafeGetProgress(date.Month(), date.Year());
}

DailyChallengeMonthProgress& DailyChallengePersonalData::SafeGetProgress(int month, int year) {
    for (auto& progress : monthProgresses)
        if (progress.Is(month, year)) return progress;
    return monthProgresses.emplace_back(month, year);
}

const DailyChallengeMonthProgress* DailyChallengePersonalData::FindProgress(int month, int year) const {
    for (const auto& progress : monthProgresses)
        if (progress.Is(month, year)) return &progress;
    return nullptr;
}

int DailyChallengePersonalData::GetTotalWinCount() const {
    int total = 0;
    for (const auto& progress : monthProgresses) total += progress.WonCount();
    return total;
}

}  // namespace kinloom
