#pragma once
// The key/value preferences store: small flags and settings (tutorials played, the developer
// panel's values), kept apart from the save file.
//
// The store lives in "preferences.json" in its folder, a JSON object of whole numbers and
// texts (UTF-8), read once when the store opens and rewritten atomically after every change. A file
// that cannot be read or understood is moved aside to "preferences.json.unreadable" (so nothing
// saved is destroyed), a warning names it, and the store starts empty.

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Result.h"

namespace engine {

class Preferences {
public:
    static constexpr const char* FILE_NAME = "preferences.json";
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";

    // Opens the store kept in `folder` (which must exist).
    explicit Preferences(const std::filesystem::path& folder);

    // The store of the current data folder, opened on first use. If the data folder cannot be
    // created the store still works but keeps its values in memory only (every change returns
    // the reason).
    static Preferences& Current();
    // Closes Current(); the next call opens it again from the data folder of that moment.
    static void CloseCurrent();

    bool HasKey(const std::string& key) const;
    // The value under `key`, or `defaultValue` when there is none or it is a text.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // The value under `key`, or `defaultValue` when there is none or it is a number.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // Each change is saved before it returns; a failure is also logged. A value replaces any
    // earlier value of the key, whatever its type.
    Status SetInt(const std::string& key, int value);
    Status SetString(const std::string& key, const std::string& value);
    Status DeleteKey(const std::string& key);
    Status DeleteAll();

    const std::filesystem::path& FilePath() const { return file_; }

private:
    Preferences() = default;
    void Load();
    Status Save();

    std::filesystem::path file_;
    std::map<std::string, std::variant<int, std::string>> values_;
    // Why changes cannot be saved (a damaged file that could not be moved aside, no data
    // folder); empty when they can.
    std::string cannotSave_;
};

} // namespace engine
