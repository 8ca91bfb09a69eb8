// Saving a record: serialise, write the temporary file, flush, rename.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/DataFolder.h"
#include "foundation/persistence/GenericPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"

static void SaveGenericRecord(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "kinloom-bench-save";
    engine::DataFolder::Set(dir);
    auto& store = kinloom::PersonalDataManager::Instance();
    auto& record = store.GetPersonalData<kinloom::GenericPersonalData>();
    for (int i = 0; i < state.range(0); ++i) record.GetPlayerData().PopupHistory.NoAdsReminders["reminder_" + std::to_string(i)] = true;
    for (auto _ : state) store.SavePersonalData<kinloom::GenericPersonalData>();
    kinloom::PersonalDataManager::ResetInstance();
    std::filesystem::remove_all(dir);
}
BENCHMARK(SaveGenericRecord)->Arg(3)->Arg(300);
