#pragma once
// The encrypted record store: a record becomes compact JSON (members in declaration order),
// encrypted with AES-128-CBC and PKCS#7 under the build's fixed key and IV, and is written whole.
// A record type T takes part through the free functions SerializeRecord(const T&) and
// DeserializeRecord(std::string_view, T&), found by argument-dependent lookup.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/crypto/Aes128Cbc.h"

namespace QuillPackage::DatabaseAndData {

// A save file that exists but cannot be turned back into a record.
class SaveFileError : public std::runtime_error {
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

    // Null when the file does not exist or is empty; throws SaveFileError when it cannot be read,
    // decrypted or parsed.
    template <class T>
    static std::unique_ptr<T> Load(const std::string& filePath) {
        std::string bytes;
        if (!ReadBytes(filePath, bytes)) {
            return nullptr;
        }
        return Decrypt<T>(bytes);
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
    static std::unique_ptr<T> Decrypt(std::string_view encryptedData) {
        std::string text = DecryptText(encryptedData);
        auto record = std::make_unique<T>(); // constructed first: absent members keep their defaults
        try {
            DeserializeRecord(text, *record);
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
