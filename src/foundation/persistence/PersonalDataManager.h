#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/persistence/BasePersonalData.h"

namespace kinloom {

// The player's save records: each created on first use, filled from its file in the data folder, kept for
// the run and written when its owner asks. A save goes through "tmp_<file>" and one atomic rename, so a crash
// leaves the old file or the new one; a file that cannot be read is moved aside ("<file>.bad", then numbered) and the record
// starts from its defaults (when it cannot be moved, that record is not saved for the rest of the run, so the
// original stays). No failure reaches the caller.
class PersonalDataManager {
public:
    // {0} of the store's log lines.
    static constexpr const char* kBaseTypeName = "kinloom::BasePersonalData";

    static PersonalDataManager& Instance();
    // Forgets every record (the next Instance() starts empty); runs when the engine ends.
    static void ResetInstance();

    template <class T>
    T& GetPersonalData() {
        auto it = records_.find(typeid(T));
        if (it == records_.end()) {
            auto record = std::make_unique<T>();
            if (!LoadPersonalData(*record)) record = std::make_unique<T>();
            it = records_.emplace(typeid(T), std::move(record)).first;
        }
        return static_cast<T&>(*it->second);
    }

    template <class T>
    bool IsPersonalDataSaved() {
        return std::filesystem::exists(PathOf(GetPersonalData<T>()));
    }

    template <class T>
    void SavePersonalData() {
        auto it = records_.find(typeid(T));
        if (it != records_.end()) SavePersonalData(*it->second);
    }

    // False when what was there could not be taken and the record must start from its defaults (an unreadable
    // file is moved aside first).
    bool LoadPersonalData(BasePersonalData& personalData);
    // Writes the record unless its text is the one it last wrote or read and that file is still there.
    bool SavePersonalData(BasePersonalData& personalData);
    std::filesystem::path PathOf(const BasePersonalData& personalData) const;
    // The file names of the records this run has taken.
    std::vector<std::string> FileNames() const;

private:
    bool RecoverFromTemporary(BasePersonalData& personalData, const std::filesystem::path& path);
    std::unordered_map<std::type_index, std::unique_ptr<BasePersonalData>> records_;
    // Per record: the text on disk as of its last save or load; a save of the same text writes nothing.
    std::unordered_map<const BasePersonalData*, std::string> stored_;
    // Files of unreadable records that could not be moved aside.
    std::unordered_set<std::string> unsaved_;
};

}  // namespace kinloom
