// Decrypted save text -> record: the game's lenient load, and for text that passes the strict
// check of `lanefront-save restore`, its normal form. Neither may crash, and whatever the lenient
// load keeps must write back as a record the strict check accepts.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persistence/DatabaseDataClass.h"

using namespace QuillPackage::DatabaseAndData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    DatabaseDataClass record;
    try {
        (void)DeserializeRecord(text, record);
    } catch (const std::exception&) {
        return 0; // not a record at all: the game starts a new one
    }
    std::string written = SerializeRecord(record);
    if (!CheckRecordShape(written).empty()) {
        std::abort(); // the game wrote what its own tool refuses
    }
    if (CheckRecordShape(text).empty()) {
        (void)NormalizeRecordText(text);
    }
    return 0;
}
