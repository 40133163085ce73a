#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/BakedNavMesh.h"
#include "engine/nav/NavMeshBuildCache.h"

using namespace engine;

namespace {

std::vector<BakedNavMesh> TwoMeshes() {
    return {{"first key", {1, 2, 3, 4, 5}}, {std::string("second\0key", 10), {9, 8, 7}}};
}

TEST(BakedNavMeshTest, AFileReadsBackAsWritten) {
    const std::vector<BakedNavMesh> meshes = TwoMeshes();
    std::vector<BakedNavMesh> read;
    std::string why;
    ASSERT_TRUE(DecodeBakedNavMeshes(EncodeBakedNavMeshes(meshes), read, why)) << why;
    ASSERT_EQ(read.size(), 2u);
    for (size_t i = 0; i < meshes.size(); ++i) {
        EXPECT_EQ(read[i].key, meshes[i].key);
        EXPECT_EQ(read[i].packed, meshes[i].packed);
    }
    // Sizes are little-endian whatever the machine: the first key's size follows the header.
    const std::vector<unsigned char> bytes = EncodeBakedNavMeshes(meshes);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "LFNAVMSH");
    EXPECT_EQ(bytes[8], BAKED_NAV_MESH_VERSION);
    EXPECT_EQ(bytes[12], 2);
    EXPECT_EQ(bytes[16], 9);
    EXPECT_EQ(bytes[17], 0);
}

TEST(BakedNavMeshTest, ADamagedFileIsRefusedWithWhatIsWrong) {
    const std::vector<unsigned char> good = EncodeBakedNavMeshes(TwoMeshes());
    // Header 16 bytes; the first mesh: key size at 16, key at 20 (9 bytes), data size at 29,
    // data at 33 (5 bytes), checksum at 38; the second mesh from 46.
    struct Case {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> damage;
        const char* message; // a part of the reason
    };
    const Case cases[] = {
        {"wrong magic", [](auto& b) { b[0] = 'X'; }, "does not start with \"LFNAVMSH\""},
        {"empty", [](auto& b) { b.clear(); }, "does not start with"},
        {"another version", [](auto& b) { b[8] = 7; }, "format version 7"},
        {"truncated in the header", [](auto& b) { b.resize(14); }, "inside the number of meshes"},
        {"truncated in a key", [](auto& b) { b.resize(25); }, "the key of mesh 1 of 2 is 9 bytes"},
        {"truncated in the data", [](auto& b) { b.resize(65); }, "the data of mesh 2 of 2 is 3 bytes"},
        {"truncated in a checksum", [](auto& b) { b.resize(b.size() - 3); }, "inside the checksum of mesh 2"},
        {"data size past the end", [](auto& b) { b[31] = 1; }, "the data of mesh 1 of 2 is 65541 bytes"},
        {"more meshes than the file holds", [](auto& b) { b[12] = 3; }, "inside the key size of mesh 3 of 3"},
        {"bytes after the last mesh", [](auto& b) { b.push_back(0); }, "1 bytes follow the last"},
        {"a changed byte of a mesh", [](auto& b) { b[35] ^= 1; },
         "the checksum of mesh 1 of 2 does not match"},
        {"a changed byte of a key", [](auto& b) { b[20] ^= 1; }, "checksum of mesh 1 of 2"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = good;
        c.damage(bytes);
        std::vector<BakedNavMesh> read = {{"left over", {1}}};
        std::string why;
        EXPECT_FALSE(DecodeBakedNavMeshes(bytes, read, why)) << c.name;
        EXPECT_NE(why.find(c.message), std::string::npos) << c.name << ": " << why;
        EXPECT_TRUE(read.empty()) << c.name << ": nothing of a refused file is handed out";
    }
}

class BakedNavMeshFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/lanefront-baked-XXXXXX";
        folder = mkdtemp(pattern);
        Log::SetHook(&BakedNavMeshFolderTest::Collect, this);
        ForgetBuiltNavMeshes();
    }
    void TearDown() override {
        Log::SetHook(nullptr, nullptr);
        ForgetBuiltNavMeshes();
        std::filesystem::remove_all(folder);
    }
    static void Collect(LogLevel level, std::string_view message, void* user) {
        if (level == LogLevel::Warning) {
            static_cast<BakedNavMeshFolderTest*>(user)->warnings.emplace_back(message);
        }
    }
    void WriteRaw(const std::string& name, const std::vector<unsigned char>& bytes) const {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder;
    std::vector<std::string> warnings;
};

TEST_F(BakedNavMeshFolderTest, GoodFilesAreKeptAndABrokenOneIsOneWarningNamingIt) {
    std::string why;
    ASSERT_TRUE(WriteBakedNavMeshFile((folder / "a_lane.navmesh").string(), TwoMeshes(), why)) << why;
    std::vector<unsigned char> broken = EncodeBakedNavMeshes({{"broken key", {4, 4}}});
    broken.resize(broken.size() - 1);
    WriteRaw("b_lane.navmesh", broken);
    WriteRaw("notes.txt", {'h', 'i'}); // not a baked file: not read

    EXPECT_EQ(KeepBakedNavMeshes(folder.string()), 2);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find((folder / "b_lane.navmesh").generic_string()), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find("truncated"), std::string::npos) << warnings[0];

    std::vector<unsigned char> packed;
    EXPECT_TRUE(FindBuiltNavMesh("first key", packed));
    EXPECT_EQ(packed, (std::vector<unsigned char>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(FindBuiltNavMesh(std::string("second\0key", 10), packed));
    EXPECT_FALSE(FindBuiltNavMesh("broken key", packed));
}

TEST_F(BakedNavMeshFolderTest, AMissingFolderBakesNothingAndSaysNothing) {
    EXPECT_EQ(KeepBakedNavMeshes((folder / "navmesh").string()), 0);
    EXPECT_TRUE(warnings.empty());
}

} // namespace
