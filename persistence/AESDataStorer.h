#pragma once
// The encrypted record store: a record becomes compact JSON (members in declaration order),
// encrypted with AES-128-CBC and PKCS#7 under the build's fixed key and IV, and is written whole.
// A record type T takes part through the free functions SerializeRecord(const T&) and
// DeserializeRecord(std::string_view, T&) -> std::vector<std::string> (what had to be left out),
// found by argument-dependent lookup.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/crypto/Aes128Cbc.h"

namespace QuillPackage::DatabaseAndData {

// A save file that exists but cannot be turned back into a record.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A save file that exists but that the system will not let us read (permissions, I/O): its
// content may be fine, so it is neither moved aside nor replaced.
class SaveFileAccessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AESDataStorer {
public:
    // The build's settings (LF_SAVE_AES_KEY, LF_SAVE_AES_IV); files written under one pair can only
    // be read under the same pair.
    static const engine::Aes128Cbc::Key& Key();
    static const engine::Aes128Cbc::Iv& IV();

    // Writes the encrypted record through an atomic replace. A failed write is logged with the
    // path and the reason and returns false; the file keeps its previous content.
    template <class T>
    static bool Save(const T* data, const std::string& filePath) {
        if (!data) {
            return false;
        }
        std::string bytes = Encrypt(*data);
        return !bytes.empty() && WriteBytes(bytes, filePath);
    }

    // No real record comes near this; a larger file is refused before it is read, so a damaged
    // or hostile file cannot exhaust memory at every launch.
    static constexpr std::size_t MAX_FILE_BYTES = 4u << 20;

    // Null when the file does not exist or is empty; throws SaveFileAccessError when the system
    // refuses to read it, SaveFileError when it is too large, does not decrypt or is not a record.
    // Entries that could not be read and were left out go to `repairs`.
    template <class T>
    static std::unique_ptr<T> Load(const std::string& filePath, std::vector<std::string>* repairs = nullptr) {
        std::string bytes;
        if (!ReadBytes(filePath, bytes)) {
            return nullptr;
        }
        return Decrypt<T>(bytes, repairs);
    }

    // Deletes the file; whether it existed.
    static bool Clean(const std::string& filePath);

    // Empty when the encryption fails.
    template <class T>
    static std::string Encrypt(const T& data) {
        return EncryptText(SerializeRecord(data));
    }
    static std::string EncryptText(std::string_view text);
    // Throws SaveFileError when the bytes do not decrypt under the key.
    static std::string DecryptText(std::string_view encryptedData);
    template <class T>
    static std::unique_ptr<T> Decrypt(std::string_view encryptedData,
                                      std::vector<std::string>* repairs = nullptr) {
        std::string text = DecryptText(encryptedData);
        auto record = std::make_unique<T>(); // constructed first: absent members keep their defaults
        try {
            std::vector<std::string> leftOut = DeserializeRecord(text, *record);
            if (repairs) {
                *repairs = std::move(leftOut);
            }
        } catch (const std::exception& e) {
            throw SaveFileError(e.what());
        }
        return record;
    }

    // Raised after every successful write, with the path and the file's size in bytes.
    static engine::Event<const std::string&, std::size_t>& OnFileWritten();

private:
    static bool WriteBytes(const std::string& bytes, const std::string& filePath);
    // False when there is nothing to read (no file, or 0 bytes).
    static bool ReadBytes(const std::string& filePath, std::string& bytes);
};

} // namespace QuillPackage::DatabaseAndData
