#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace kinloom {

// Wipes the player's local progress so that the next start is a first start: the store's transaction log,
// the files the game writes in the data folder, the live-ops profile and every preference. It removes only
// the game's own files there (each save record with its "tmp_" and ".bad" copies, the preference file with
// its own, and the live-ops profiles of a run that never started live-ops), since the data folder may be any
// folder the player named. It quits only when every one of them is gone; otherwise nothing quits and the
// files that stayed are logged and returned.
class DeleteAccountService {
public:
    // Removes one file (the file system's remove unless a test hands its own).
    using Remover = std::function<void(const std::filesystem::path& file, std::error_code& error)>;
    struct Result {
        std::vector<std::filesystem::path> kept;
        bool Ok() const { return kept.empty(); }
    };

    // How long the quit waits for the live-ops profile reset.
    static constexpr double kProfileResetWaitSeconds = 2.0;

    // Deletes everything, waits for the profile reset (at most kProfileResetWaitSeconds), then quits a frame
    // later (the account-deletion confirmation calls this).
    static Result DeleteAllPlayerProgress(Remover remove = {});
    static Result DeleteSaveAndQuit(Remover remove = {});
    // Deletes everything without quitting.
    static Result JustDeleteSave(Remover remove = {});
    static Result DeleteSave(Remover remove = {});
    // As DeleteSave, telling `profileReset` once the live-ops profile reset answered.
    static Result DeleteSave(Remover remove, std::function<void()> profileReset);
    // Quits the application at the next frame.
    static void QuitNextFrame();

    // The record files the game has, as the record store names them (every record is taken for it).
    static std::vector<std::string> RecordFileNames();
    // The game's files directly in `folder` for these record and preference file names.
    static std::vector<std::filesystem::path> GameFilesIn(const std::filesystem::path& folder,
                                                          const std::vector<std::string>& names);
};

}  // namespace kinloom
