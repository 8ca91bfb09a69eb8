// Saving a record: serialise, write the temporary file, flush, rename; and a save of a record that did not
// change since its last save, which writes nothing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/DataFolder.h"
#include "foundation/persistence/GenericPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"

static void Save(benchmark::State& state, bool change) {
    const auto dir = std::filesystem::temp_directory_path() / "kinloom-bench-save";
    engine::DataFolder::Set(dir);
    auto& store = kinloom::PersonalDataManager::Instance();
    auto& record = store.GetPersonalData<kinloom::GenericPersonalData>();
    auto& reminders = record.GetPlayerData().PopupHistory.NoAdsReminders;
    for (int i = 0; i < state.range(0); ++i) reminders["reminder_" + std::to_string(i)] = true;
    store.SavePersonalData<kinloom::GenericPersonalData>();
    bool flip = false;
    for (auto _ : state) {
        if (change) reminders["reminder_0"] = flip = !flip;
        store.SavePersonalData<kinloom::GenericPersonalData>();
    }
    kinloom::PersonalDataManager::ResetInstance();
    std::filesystem::remove_all(dir);
}

static void SaveGenericRecord(benchmark::State& state) { Save(state, true); }
BENCHMARK(SaveGenericRecord)->Arg(3)->Arg(300);

static void SaveUnchangedGenericRecord(benchmark::State& state) { Save(state, false); }
BENCHMARK(SaveUnchangedGenericRecord)->Arg(3)->Arg(300);
