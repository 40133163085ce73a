#pragma once

// Runs a shell command line as a player would type it, standard error folded into the output,
// for the tests that drive the built game and tools.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace lanefront::testing {

struct RunResult {
    int exitCode; // -1 when the command could not be started or did not exit by itself
    std::string output;
};

inline RunResult RunCommand(const std::string& cmd) {
    FILE* pipe = popen((cmd + " 2>&1").c_str(), "r");
    std::string out;
    std::array<char, 512> buf{};
    while (pipe && fgets(buf.data(), buf.size(), pipe)) {
        out += buf.data();
    }
    int status = pipe ? pclose(pipe) : -1;
    return {status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

} // namespace lanefront::testing
