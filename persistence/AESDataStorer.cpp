#include "persistence/AESDataStorer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace QuillPackage::DatabaseAndData {
namespace {

lanefront::AesBlock FromBuildSetting(const char* name, const char* hex) {
    lanefront::AesBlock block{};
    if (!lanefront::SaveCipher::ParseHex(hex, block)) {
        std::fprintf(stderr, "lanefront: the build setting %s must be 32 hex digits, not '%s'\n", name, hex);
        std::abort();
    }
    return block;
}

} // namespace

const lanefront::AesBlock& AESDataStorer::Key() {
    static const lanefront::AesBlock key = FromBuildSetting("LF_SAVE_AES_KEY", LF_SAVE_AES_KEY);
    return key;
}

const lanefront::AesBlock& AESDataStorer::IV() {
    static const lanefront::AesBlock iv = FromBuildSetting("LF_SAVE_AES_IV", LF_SAVE_AES_IV);
    return iv;
}

bool AESDataStorer::Clean(const std::string& filePath) {
    return lanefront::SaveFileSystem::Exists(filePath) && lanefront::SaveFileSystem::Delete(filePath);
}

engine::Event<const std::string&, std::size_t>& AESDataStorer::OnFileWritten() {
    static engine::Event<const std::string&, std::size_t> event;
    return event;
}

bool AESDataStorer::WriteBytes(const std::string& bytes, const std::string& filePath) {
    std::string error;
    if (!lanefront::SaveFileSystem::WriteAtomic(filePath, bytes, error)) {
        engine::Log::Error("could not write the save file " + filePath + ": " + error +
                           "; the game goes on and the next change tries again");
        return false;
    }
    OnFileWritten().Invoke(filePath, bytes.size());
    return true;
}

bool AESDataStorer::ReadBytes(const std::string& filePath, std::string& bytes) {
    if (!lanefront::SaveFileSystem::Exists(filePath)) {
        return false;
    }
    std::string error;
    if (!lanefront::SaveFileSystem::Read(filePath, bytes, error)) {
        throw SaveFileError("cannot be read: " + error);
    }
    return !bytes.empty();
}

std::string AESDataStorer::DecryptText(std::string_view encryptedData) {
    std::string text, error;
    if (!lanefront::SaveCipher::Decrypt(encryptedData, Key(), IV(), text, error)) {
        throw SaveFileError(error);
    }
    return text;
}

} // namespace QuillPackage::DatabaseAndData
