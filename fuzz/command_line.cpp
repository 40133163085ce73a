// The game's flags: NUL-separated arguments through the parser and the same value checks as
// the game's start. A wrong flag must give a message, never a crash.

#include <cstdint>
#include <string>
#include <vector>

#include "app/common/CommandLine.h"
#include "app/common/PlatformFlags.h"

// Cuts the input at each NUL byte, so "--frames", NUL, "5" becomes two arguments.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    // The last argument has no NUL after it and is added here. Empty input therefore gives one
    // empty argument rather than none.
    args.push_back(current);
    app::CommandLine cl("lanefront", "fuzz",
                        {{"--help", "", ""},
                         {"--seed", "N", ""},
                         {"--data-dir", "DIR", ""},
                         {"--frames", "N", ""},
                         {"--seconds", "S", ""},
                         {"--battles", "N", ""},
                         {"--speed", "K", ""},
                         {"--report", "FILE", ""},
                         {"--autoplay", "", ""},
                         {"--headless", "", ""}});
    // Added before Parse, so that the platform's flags are in the table when the arguments are
    // read.
    cl.AddOptions(app::PlatformOptionSpecs());
    // Refused arguments are a normal outcome; the value checks below run only on a command line
    // that parsed.
    if (!cl.Parse(args)) {
        return 0;
    }
    (void)cl.Integer("--frames", 0, 1LL << 40);
    (void)cl.Number("--seconds", 0, 1e9);
    (void)cl.Integer("--battles", 1, 1LL << 40);
    (void)cl.Integer("--speed", 1, 1000);
    engine::PlatformOptions options;
    // The message is not inspected: the run only has to get through the checks.
    std::string error;
    (void)app::ReadPlatformOptions(cl, options, error);
    return 0;
}
