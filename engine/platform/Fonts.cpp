/*
 * Locates an installed font by scanning two Debian package lists, then by asking fontconfig
 * through a child process. Either step yields an empty string on failure and accepts only an
 * existing path with the wanted file name.
 */
#include "engine/platform/Fonts.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {
bool EndsWith(const std::string& s, const std::string& tail) {
    // The size test comes first, since the unsigned subtraction would wrap for a shorter string.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string FromPackageList(const std::string& fileName) {
    for (const char* list :
         {"/var/lib/dpkg/info/fonts-dejavu-core.list", "/var/lib/dpkg/info/fonts-dejavu-extra.list"}) {
        std::ifstream in(list);
        std::string line;
        while (std::getline(in, line)) {
            // The added slash forces a whole-name match, so "MyDejaVuSans.ttf" doesn't pass for
            // "DejaVuSans.ttf".
            if (EndsWith(line, "/" + fileName) && std::filesystem::exists(line)) {
                return line;
            }
        }
    }
    return {};
}

std::string FromFontconfig(const std::string& fileName, const std::string& family) {
    std::string command = "fc-match -f '%{file}' '" + family + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return {};
    }
    std::string out;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        out.append(buffer, n);
    }
    pclose(pipe);
    // fc-match offers a substitute when the family is missing, so another file name counts as not
    // found.
    return EndsWith(out, "/" + fileName) && std::filesystem::exists(out) ? out : std::string();
}
} // namespace

std::string FindFontFile(const std::string& fileName, const std::string& family) {
    // The package list first: it needs no child process and names exactly the packaged file.
    if (std::string p = FromPackageList(fileName); !p.empty()) {
        return p;
    }
    return FromFontconfig(fileName, family);
}

} // namespace engine
