#include "persistence/AESDataStorer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/FileStorage.h"

namespace QuillPackage::DatabaseAndData {
namespace {

engine::Aes128Cbc::Key FromBuildSetting(const char* name, const char* hex) {
    auto key = engine::Aes128Cbc::KeyFromHex(hex, name);
    if (!key) {
        // A build setting, not player input: nothing can be saved or read without it.
        std::fprintf(stderr, "lanefront: %s\n", key.Error().c_str());
        std::abort();
    }
    return key.Value();
}

} // namespace

const engine::Aes128Cbc::Key& AESDataStorer::Key() {
    static const engine::Aes128Cbc::Key key =
        FromBuildSetting("the save key LF_SAVE_AES_KEY", LF_SAVE_AES_KEY);
    return key;
}

const engine::Aes128Cbc::Iv& AESDataStorer::IV() {
    static const engine::Aes128Cbc::Iv iv = FromBuildSetting("the save IV LF_SAVE_AES_IV", LF_SAVE_AES_IV);
    return iv;
}

bool AESDataStorer::Clean(const std::string& filePath) {
    return engine::FileStorage::Exists(filePath) && engine::FileStorage::Delete(filePath).IsOk();
}

engine::Event<const std::string&, std::size_t>& AESDataStorer::OnFileWritten() {
    static engine::Event<const std::string&, std::size_t> event;
    return event;
}

std::string AESDataStorer::EncryptText(std::string_view text) {
    auto bytes = engine::Aes128Cbc::Encrypt(
        Key(), IV(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!bytes) {
        engine::Log::Error("could not encrypt the save: " + bytes.Error());
        return {};
    }
    return std::string(bytes.Value().begin(), bytes.Value().end());
}

bool AESDataStorer::WriteBytes(const std::string& bytes, const std::string& filePath) {
    if (engine::Status written = engine::FileStorage::Write(filePath, std::string_view(bytes)); !written) {
        engine::Log::Error("could not save the game to " + filePath + " (" + written.Error() +
                           "); the game goes on and the next change tries again");
        return false;
    }
    OnFileWritten().Invoke(filePath, bytes.size());
    return true;
}

bool AESDataStorer::ReadBytes(const std::string& filePath, std::string& bytes) {
    std::error_code ec;
    auto status = std::filesystem::status(filePath, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        throw SaveFileAccessError("cannot look at '" + filePath + "': " + ec.message());
    }
    if (!std::filesystem::exists(status)) {
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        throw SaveFileAccessError("'" + filePath + "' is not a file");
    }
    std::uintmax_t size = std::filesystem::file_size(filePath, ec);
    if (!ec && size > MAX_FILE_BYTES) {
        throw SaveFileError("it is " + std::to_string(size) + " bytes, more than any save can be (" +
                            std::to_string(MAX_FILE_BYTES) + ")");
    }
    auto read = engine::FileStorage::ReadAllText(filePath);
    if (!read) {
        throw SaveFileAccessError(read.Error());
    }
    bytes = std::move(read.Value());
    return !bytes.empty();
}

std::string AESDataStorer::DecryptText(std::string_view encryptedData) {
    auto plain = engine::Aes128Cbc::Decrypt(
        Key(), IV(),
        std::span(reinterpret_cast<const std::uint8_t*>(encryptedData.data()), encryptedData.size()));
    if (!plain) {
        throw SaveFileError(plain.Error());
    }
    return std::string(plain.Value().begin(), plain.Value().end());
}

} // namespace QuillPackage::DatabaseAndData
