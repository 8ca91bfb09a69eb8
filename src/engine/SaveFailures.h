#pragma once
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/Callback.h"

namespace engine {

// The run's failed saves in the data folder. The first one is logged with the folder and the reason and told to
// the listeners (the game shows the player an alert); after it a record's failure is logged once, not at every
// save, until that record saves again. A headless run that had any ends with a non-zero exit.
class SaveFailures {
public:
    static constexpr const char* kTag = "Saves";


    // What every save of a file tells: `cause` empty when it was written. Files outside the data folder, and saves
    // with no engine running, are not counted.
    static void Report(const std::filesystem::path& file, std::string_view cause);
    // The caller's own error line for a failed save of `file`, logged unless that file's failure was logged
    // already (then it is the same fault again); with no engine running, always logged. An empty tag logs untagged.
    static void LogOnce(const std::filesystem::path& file, std::string_view tag, const std::string& message);

    void Failed(const std::filesystem::path& file, std::string_view cause);
    void Saved(const std::filesystem::path& file);
    int Count() const { return count_; }
    // Told once, at the run's first failed save, with the reason.
    template <OwnerLike O>
    Callback<const std::string&>::Connection AddFirstFailureListener(O&& owner, std::function<void(const std::string&)> listener) {
        return first_.Add(owner, std::move(listener));
    }

private:
    int count_ = 0;
    // Files whose current failure was logged: one line each, until they save again.
    std::set<std::string, std::less<>> logged_;
    std::set<std::string, std::less<>> failing_;
    Callback<const std::string&> first_;
};

}  // namespace engine
