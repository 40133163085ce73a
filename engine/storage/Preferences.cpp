#include "engine/storage/Preferences.h"

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileStorage.h"

namespace engine {
namespace {

std::unique_ptr<Preferences>& CurrentStore() {
    static std::unique_ptr<Preferences> store;
    return store;
}

} // namespace

Preferences::Preferences(const std::filesystem::path& folder) : file_(folder / FILE_NAME) {
    Load();
}

Preferences& Preferences::Current() {
    auto& store = CurrentStore();
    if (!store) {
        auto folder = DataFolder::Get();
        if (folder) {
            store.reset(new Preferences(folder.Value()));
        } else {
            Log::Error("preferences are kept in memory only: " + folder.Error());
            // The default constructor leaves file_ empty and does not call Load, so cannotSave_
            // must be set for Save to stop before it uses that path.
            store.reset(new Preferences());
            store->cannotSave_ = folder.Error();
        }
    }
    return *store;
}

// A reference obtained from Current earlier dangles after this; call Current again rather than
// keeping one.
void Preferences::CloseCurrent() {
    CurrentStore().reset();
}

void Preferences::Load() {
    // A process killed inside a write leaves its temporary file: nothing else writes this file
    // while it is being opened, so the leftovers can go.
    (void)FileStorage::RemoveStaleTemporaries(file_);
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        return;
    }
    std::string problem;
    auto text = FileStorage::ReadAllText(file_);
    if (!text) {
        problem = text.Error();
    } else {
        nlohmann::json doc = nlohmann::json::parse(text.Value(), nullptr, false);
        if (doc.is_discarded()) {
            problem = "it is not valid JSON";
        } else if (!doc.is_object()) {
            problem = "it is not a JSON object";
        } else {
            for (const auto& [key, value] : doc.items()) {
                if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                    value <= std::numeric_limits<int>::max()) {
                    values_[key] = value.get<int>();
                } else if (value.is_string()) {
                    values_[key] = value.get<std::string>();
                } else {
                    problem = "the value of '" + key + "' is neither a 32-bit whole number nor a text";
                    break;
                }
            }
        }
    }
    if (problem.empty()) {
        return;
    }
    values_.clear();
    auto aside = FileStorage::MoveAside(file_, UNREADABLE_SUFFIX);
    if (!aside) {
        // Writing over the damaged file would destroy what may still be recovered from it.
        cannotSave_ = "the unreadable preferences file '" + file_.string() + "' could not be moved aside";
        Log::Error("cannot read the preferences file '" + file_.string() + "' (" + problem +
                   ") nor move it aside: " + aside.Error() + "; preferences are kept in memory only");
        return;
    }
    Log::Warning("cannot read the preferences file '" + file_.string() + "' (" + problem +
                 "); moved it to '" + aside.Value().string() + "' and starting with empty preferences");
}

Status Preferences::Save() {
    // The reason was logged when cannotSave_ was set, so this path only returns it.
    if (!cannotSave_.empty()) {
        return Status::Fail("cannot save preferences: " + cannotSave_);
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            doc[key] = *number;
        } else {
            doc[key] = std::get<std::string>(value);
        }
    }
    // Invalid UTF-8 in a text is stored as U+FFFD rather than failing the whole file.
    Status status =
        FileStorage::Write(file_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    if (!status) {
        Log::Error("cannot save preferences: " + status.Error());
    }
    return status;
}

bool Preferences::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    const int* number = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    const std::string* text = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return text ? *text : defaultValue;
}

Status Preferences::SetInt(const std::string& key, int value) {
    // The map changes first, so after a failed save the new value can still be read until the
    // store closes.
    values_[key] = value;
    return Save();
}

Status Preferences::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    return Save();
}

Status Preferences::DeleteKey(const std::string& key) {
    // An unknown key changes nothing, so no file is written and the result is Ok even when saving
    // is off.
    if (values_.erase(key) == 0) {
        return Status::Ok();
    }
    return Save();
}

Status Preferences::DeleteAll() {
    values_.clear();
    return Save();
}

} // namespace engine
