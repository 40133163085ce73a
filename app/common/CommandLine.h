#pragma once
// A small declarative command-line parser shared by the executables: every option is declared
// once with its help text, and a wrong flag or value becomes one clear line for the user.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct OptionSpec {
    std::string name;      // "--data-dir"
    std::string valueName; // "DIR"; empty for a switch
    std::string help;
    bool repeatable = false; // may be given more than once (--set A=1 --set B=2)
};

class CommandLine {
public:
    CommandLine(std::string program, std::string summary, std::vector<OptionSpec> options);
    // Declares more options (a group shared by several executables).
    void AddOptions(const std::vector<OptionSpec>& options);

    // Returns false with Error() set when the arguments are wrong. Positional arguments are
    // kept in order when `allowPositional`.
    bool Parse(int argc, const char* const* argv, bool allowPositional = false);
    bool Parse(const std::vector<std::string>& args, bool allowPositional = false);

    bool Has(const std::string& name) const { return values_.count(name) > 0; }
    std::optional<std::string> Value(const std::string& name) const;
    // Every value of a repeatable option, in the order given.
    std::vector<std::string> Values(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return positional_; }

    // Typed reads; a value that does not parse sets Error() and returns nullopt.
    std::optional<long long> Integer(const std::string& name, long long min, long long max);
    // A whole number from 0 to `max`, the full 64 bits allowed (seeds); a sign is an error.
    std::optional<unsigned long long> Unsigned(const std::string& name, unsigned long long max);
    std::optional<double> Number(const std::string& name, double min, double max);

    const std::string& Error() const { return error_; }
    std::string Help() const;
    const std::string& Program() const { return program_; }

private:
    const OptionSpec* Find(const std::string& name) const;

    std::string program_, summary_;
    std::vector<OptionSpec> options_;
    std::map<std::string, std::string> values_;
    std::map<std::string, std::vector<std::string>> repeated_;
    std::vector<std::string> positional_;
    std::string error_;
};

} // namespace app
