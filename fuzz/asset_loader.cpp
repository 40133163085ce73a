// One JSON document as an asset file next to the shipped data, loaded through the game's own
// loader and checks: any document must give errors with file and field, never a crash or a hang.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/GameAssets.h"
#include "engine/data/AssetDatabase.h"

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/lanefront-fuzz-assets-XXXXXX";
        std::filesystem::path root = mkdtemp(pattern);
        std::filesystem::copy(std::string(LF_SOURCE_DIR) + "/assets/data", root / "data",
                              std::filesystem::copy_options::recursive);
        return root / "data";
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = Folder() / "fuzzed.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    lanefront::GameAssets assets;
    engine::AssetFolders folders;
    folders.data = Folder().string();
    (void)assets.Load(folders);
    return 0;
}
