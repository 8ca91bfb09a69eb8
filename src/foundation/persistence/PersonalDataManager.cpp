#include "foundation/persistence/PersonalDataManager.h"

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SaveFailures.h"

namespace kinloom {
namespace {

std::unique_ptr<PersonalDataManager>& Slot() {
    static std::unique_ptr<PersonalDataManager> instance;
    return instance;
}

void LogFailure(const char* what, const std::string& message) {
    engine::Log::Error(std::string(what) + " " + PersonalDataManager::kBaseTypeName + " error: " + message);
}

}  // namespace

PersonalDataManager& PersonalDataManager::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<PersonalDataManager>();
        if (engine::Engine* e = engine::Engine::TryCurrent()) e->OnReset([] { ResetInstance(); });
    }
    return *slot;
}

void PersonalDataManager::ResetInstance() { Slot().reset(); }

std::vector<std::string> PersonalDataManager::FileNames() const {
    std::vector<std::string> names;
    for (const auto& [type, record] : records_) names.push_back(record->FileName());
    return names;
}

std::filesystem::path PersonalDataManager::PathOf(const BasePersonalData& personalData) const {
    return engine::DataFolder::Path() / personalData.FileName();
}

bool PersonalDataManager::LoadPersonalData(BasePersonalData& personalData) {
    const auto path = PathOf(personalData);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return RecoverFromTemporary(personalData, path);
    auto text = engine::files::ReadText(path);
    std::string error = "cannot read " + personalData.FileName();
    if (text) {
        try {
            personalData.Deserialize(*text);
            stored_[&personalData] = personalData.Serialize();
            return true;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    LogFailure("Load", error);
    // Kept aside so that the next save cannot overwrite what may still be recovered; where it cannot be moved,
    // the record is not saved this run, so the original stays.
    if (!engine::files::MoveAside(path)) {
        unsaved_.insert(personalData.FileName());
        engine::Log::Error("PersonalData", "Could not keep a copy of " + personalData.FileName() +
                                               "; it will not be saved for the rest of the run");
    }
    return false;
}

// A first save that died before its rename leaves only the temporary file; when it is whole, it is the record.
bool PersonalDataManager::RecoverFromTemporary(BasePersonalData& personalData, const std::filesystem::path& path) {
    const auto tmp = engine::files::TempPathFor(path);
    auto text = engine::files::ReadText(tmp);
    if (!text) return true;
    try {
        personalData.Deserialize(*text);
    } catch (const std::exception&) {
        return false;  // half written: the record starts clean and the next save replaces it
    }
    std::string error;
    if (!engine::files::RenameDurably(tmp, path, &error)) {
        // The record is whole in memory; its next save writes it under its own name.
        engine::Log::Error("PersonalData", "Recovered " + personalData.FileName() + " from its temporary file, but " + error);
        return true;
    }
    engine::Log::Warning("PersonalData", "Recovered " + personalData.FileName() + " from its temporary file");
    return true;
}

bool PersonalDataManager::SavePersonalData(BasePersonalData& personalData) {
    if (unsaved_.count(personalData.FileName())) return false;
    std::string error;
    const auto path = PathOf(personalData);
    try {
        std::string text = personalData.Serialize();
        auto stored = stored_.find(&personalData);
        std::error_code ec;
        if (stored != stored_.end() && stored->second == text && std::filesystem::exists(path, ec)) return true;
        if (engine::files::WriteAtomic(path, text, engine::files::TempPathFor(path), &error)) {
            stored_[&personalData] = std::move(text);
            return true;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    // One line per record while its saves keep failing, not one per save.
    engine::SaveFailures::LogOnce(path, "", std::string("Save ") + kBaseTypeName + " error: " + error);
    return false;
}

}  // namespace kinloom
