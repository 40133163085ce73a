#pragma once
// A first launch for each App of a benchmark: an empty data folder of its own, no preferences,
// no publisher state; the folder goes when the object does.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/PublisherSdk.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"

class FreshDataFolder {
public:
    FreshDataFolder() {
        char pattern[] = "/tmp/lanefront-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) {
            std::perror("lanefront_bench: mkdtemp");
            std::exit(1);
        }
        path_ = made;
        engine::DataFolder::Set(path_);
        engine::Preferences::CloseCurrent();
        engine::PublisherSdk::Reset();
    }
    ~FreshDataFolder() {
        engine::Preferences::CloseCurrent();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;

private:
    std::string path_;
};
