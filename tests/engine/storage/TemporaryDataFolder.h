#pragma once
// A fresh, empty data folder for one test, removed afterwards; the process-wide data folder
// and the stores that depend on it are reset on both sides of the test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/FileStorage.h"
#include "engine/storage/Preferences.h"

namespace engine::testing {

// Collects the warnings and errors logged while it lives, and keeps them off the console.
class LoggedWarnings {
public:
    LoggedWarnings() {
        Log::SetHook(
            [](LogLevel level, std::string_view message, void* user) {
                if (level >= LogLevel::Warning) {
                    static_cast<std::vector<std::string>*>(user)->emplace_back(message);
                }
            },
            &messages);
        Log::SetConsoleLevel(LogLevel::Off);
    }
    ~LoggedWarnings() {
        Log::SetHook(nullptr, nullptr);
        Log::SetConsoleLevel(LogLevel::Info);
    }
    LoggedWarnings(const LoggedWarnings&) = delete;
    LoggedWarnings& operator=(const LoggedWarnings&) = delete;

    std::vector<std::string> messages;
};

class TemporaryDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lanefront-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        DataFolder::Set(folder);
        Preferences::CloseCurrent();
        FileStorage::SetFaultHook({});
    }
    void TearDown() override {
        FileStorage::SetFaultHook({});
        Preferences::CloseCurrent();
        DataFolder::Set({});
        std::error_code ec;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(folder, ec);
    }

    // The names of the files now in `dir` (default: the data folder).
    std::set<std::string> FileNames(const std::filesystem::path& dir = {}) const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? folder : dir)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    std::filesystem::path folder;
};

} // namespace engine::testing
