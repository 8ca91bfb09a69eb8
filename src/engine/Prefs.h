#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Json.h"

namespace engine {

class Engine;

// Small settings by key (language choice, vibration flag...): int, float or string. Set in memory; Save()
// writes them atomically (temporary file, flush, rename). A file that cannot be read is moved aside
// (see files::MoveAside) and the defaults are used (if it cannot be moved, nothing is saved over it in this
// run); a number out of its type's range reads as the default (the file is copied aside once, before the first
// save drops it), and a float that JSON cannot hold (infinite,
// NaN) is refused when set.
class Prefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    // The prefs of the data folder.
    Prefs();
    explicit Prefs(std::filesystem::path file);
    // As an engine module (Engine::Module<Prefs>()): the data folder's prefs, written when the game quits.
    explicit Prefs(Engine& engine);
    // The current engine's prefs module.
    static Prefs& Current();

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value now. False when the file could not be written (with a log line), or when an unreadable
    // file that could not be moved aside is kept as it is (logged at the load).
    bool Save();
    bool HasUnsavedChanges() const { return dirty_; }
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    template <class T>
    T Get(std::string_view key, T def) const;
    void Put(std::string_view key, Value v);
    void Load();
    void Refused(const std::string& key, const Json& v);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    // An unreadable file that could not be moved aside: never written over.
    bool keepFile_ = false;
    // Keys of the file whose values were out of range: the file is kept aside before the first save.
    std::vector<std::string> refused_;
};

}  // namespace engine
