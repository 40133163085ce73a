// The save tool: shows the player's encrypted record as JSON, or writes one back.
//
//   lanefront-save [--data-dir DIR] dump              print the decrypted record
//   lanefront-save [--data-dir DIR] restore FILE.json check FILE.json against the record and save it
//
// A restore keeps the save it replaces next to it ("MainDatabase.dat.before-restore").

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/common/CommandLine.h"
#include "app/common/CommonServices.h"
#include "engine/storage/FileStorage.h"
#include "persistence/AESDataClassesHelper.h"
#include "persistence/AESDataStorer.h"
#include "persistence/DatabaseDataClass.h"

namespace {

using QuillPackage::DatabaseAndData::AESDataClassesHelper;
using QuillPackage::DatabaseAndData::AESDataStorer;

constexpr const char* PROGRAM = "lanefront-save";
// There is one backup name per save, so each restore replaces the backup of the one before.
constexpr const char* BACKUP_SUFFIX = ".before-restore";

// Returns the code it is given, so a caller can report and leave in one statement: 1 for a job
// that failed, 2 for a wrong command line.
int Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM, message.c_str());
    return code;
}

// Each stage has its own message, so a missing, unreadable, empty, undecryptable or non-JSON save
// can be told apart. Only the record itself goes to stdout, which can therefore be sent to a file
// and edited.
int Dump(const std::string& savePath) {
    if (!engine::FileStorage::Exists(savePath)) {
        return Fail("there is no save at " + savePath);
    }
    auto bytes = engine::FileStorage::ReadAllText(savePath);
    if (!bytes) {
        return Fail(bytes.Error());
    }
    if (bytes.Value().empty()) {
        return Fail("the save " + savePath + " is empty (the game treats it as no save)");
    }
    std::string text;
    try {
        text = AESDataStorer::DecryptText(bytes.Value());
    } catch (const QuillPackage::DatabaseAndData::SaveFileError& e) {
        return Fail("the save " + savePath + " does not decrypt: " + e.what());
    }
    try {
        // ordered_json keeps the members in the order they were saved; plain json would sort them
        // by name.
        std::printf("%s\n", nlohmann::ordered_json::parse(text).dump(2).c_str());
    } catch (const nlohmann::json::exception&) {
        return Fail("the save " + savePath + " decrypts but is not JSON: " + text);
    }
    return 0;
}

// The order protects the save: the new text is read and checked, then the old save is copied, and
// only then is anything written over it.
int Restore(const std::string& jsonPath, const std::string& savePath) {
    // Resolves a relative name against the working directory, where the user typed it.
    auto text = engine::FileStorage::ReadAllText(std::filesystem::absolute(jsonPath));
    if (!text) {
        return Fail(text.Error());
    }
    if (std::string problem = QuillPackage::DatabaseAndData::CheckRecordShape(text.Value());
        !problem.empty()) {
        return Fail(jsonPath + ": " + problem + "; the save was not changed");
    }
    if (engine::FileStorage::Exists(savePath)) {
        std::error_code ec;
        // Without overwrite_existing a second restore would fail on the backup left by the first.
        // The error code makes a failed copy a message instead of an exception.
        std::filesystem::copy_file(savePath, savePath + BACKUP_SUFFIX,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            return Fail("cannot keep the current save as " + savePath + BACKUP_SUFFIX + ": " + ec.message() +
                        "; the save was not changed");
        }
    }
    // The normalised text is what gets encrypted, not the file as the user wrote it, and the size
    // printed at the end is that of the encrypted bytes.
    std::string bytes =
        AESDataStorer::EncryptText(QuillPackage::DatabaseAndData::NormalizeRecordText(text.Value()));
    if (engine::Status written = engine::FileStorage::Write(savePath, std::string_view(bytes)); !written) {
        return Fail(written.Error());
    }
    std::printf("restored %s from %s (%zu bytes)\n", savePath.c_str(), jsonPath.c_str(), bytes.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    app::CommandLine cl(PROGRAM, "Shows or replaces the encrypted save: dump | restore FILE.json",
                        {
                            {"--help", "", "show this help and exit"},
                            {"--data-dir", "DIR", "the game's data folder (default: the game's own)"},
                        });
    if (!cl.Parse(argc, argv, true)) {
        return Fail(cl.Error(), 2);
    }
    if (cl.Has("--help")) {
        std::printf("%s", cl.Help().c_str());
        return 0;
    }
    const auto& args = cl.Positional();
    // The word count must match exactly, so "dump extra" is refused rather than the second word
    // being ignored.
    bool dump = args.size() == 1 && args[0] == "dump";
    bool restore = args.size() == 2 && args[0] == "restore";
    if (!dump && !restore) {
        return Fail(args.empty() ? "needs a command: dump, or restore FILE.json"
                                 : "unknown command '" + args[0] + "' (dump, or restore FILE.json)",
                    2);
    }
    // Comes before the save's path is asked for, so that --data-dir decides which save is meant.
    if (int code = app::UseDataFolder(cl)) {
        return code;
    }
    std::string savePath = AESDataClassesHelper::DatabasePath();
    return dump ? Dump(savePath) : Restore(args[1], savePath);
}
