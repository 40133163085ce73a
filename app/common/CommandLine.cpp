/*
 * Checks arguments against declared options and keeps their values as text. Parse sorts them into
 * single values, repeated values and positional arguments; the typed reads convert that text when
 * asked. A wrong argument or value leaves one message in error_, so callers look at Error() after
 * a failed Parse and after the typed reads.
 */
#include "app/common/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {

CommandLine::CommandLine(std::string program, std::string summary, std::vector<OptionSpec> options)
    : program_(std::move(program)), summary_(std::move(summary)), options_(std::move(options)) {}

void CommandLine::AddOptions(const std::vector<OptionSpec>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
}

// The result points into options_, so it holds only until AddOptions grows the vector. If two
// options share a name, the one declared first is found.
const OptionSpec* CommandLine::Find(const std::string& name) const {
    for (const auto& o : options_) {
        if (o.name == name) {
            return &o;
        }
    }
    return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv, bool allowPositional) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return Parse(args, allowPositional);
}

bool CommandLine::Parse(const std::vector<std::string>& args, bool allowPositional) {
    values_.clear();
    repeated_.clear();
    positional_.clear();
    error_.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // A single dash does not make an option: "-x" is positional, or an error when positional
        // arguments are off. A bare "--" is refused either way.
        if (arg.rfind("--", 0) != 0 || arg == "--") {
            if (allowPositional && arg != "--") {
                positional_.push_back(arg);
                continue;
            }
            error_ = "unexpected argument '" + arg + "' (see --help)";
            return false;
        }
        std::string value;
        bool inlineValue = false;
        // Splits at the first '=', so "--set=A=1" gives the name "--set" and the value "A=1".
        if (size_t eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const OptionSpec* spec = Find(arg);
        if (!spec) {
            error_ = "unknown option '" + arg + "' (see --help)";
            return false;
        }
        if (spec->valueName.empty()) {
            if (inlineValue) {
                error_ = "option '" + arg + "' takes no value";
                return false;
            }
        } else if (!inlineValue) {
            // A next argument that starts with "--" means the value was forgotten, while "-5" is
            // accepted as one. A value that does start with two dashes can be given after '='.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error_ = "option '" + arg + "' needs a value " + spec->valueName;
                return false;
            }
            value = args[++i];
        }
        if (spec->repeatable) {
            // Stored in both maps: Values returns the whole list, while Value and Has read
            // values_, where the last one given wins.
            repeated_[arg].push_back(value);
            values_[arg] = value;
            continue;
        }
        if (values_.count(arg)) {
            error_ = "option '" + arg + "' is given twice";
            return false;
        }
        values_[arg] = value;
    }
    return true;
}

std::optional<std::string> CommandLine::Value(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<std::string> CommandLine::Values(const std::string& name) const {
    auto it = repeated_.find(name);
    return it == repeated_.end() ? std::vector<std::string>() : it->second;
}

// nullopt stands for an absent option as well as a wrong value; only the wrong value sets Error().
// Both bounds are themselves allowed.
std::optional<long long> CommandLine::Integer(const std::string& name, long long min, long long max) {
    auto v = Value(name);
    if (!v) {
        return std::nullopt;
    }
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(v->c_str(), &end, 10);
    if (v->empty() || *end != '\0' || errno == ERANGE || n < min || n > max) {
        error_ = "option '" + name + "' needs a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max) + ", not '" + *v + "'";
        return std::nullopt;
    }
    return n;
}

std::optional<unsigned long long> CommandLine::Unsigned(const std::string& name, unsigned long long max) {
    auto v = Value(name);
    if (!v) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    // strtoull would quietly wrap "-1" round to the largest value.
    bool digitsOnly = !v->empty() && (*v)[0] >= '0' && (*v)[0] <= '9';
    // end is set only when digitsOnly holds, so the next condition has to test digitsOnly before
    // it reads *end.
    unsigned long long n = digitsOnly ? std::strtoull(v->c_str(), &end, 10) : 0;
    if (!digitsOnly || *end != '\0' || errno == ERANGE || n > max) {
        error_ = "option '" + name + "' needs a whole number from 0 to " + std::to_string(max) + ", not '" +
                 *v + "'";
        return std::nullopt;
    }
    return n;
}

std::optional<double> CommandLine::Number(const std::string& name, double min, double max) {
    auto v = Value(name);
    if (!v) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    double n = std::strtod(v->c_str(), &end);
    // strtod also reads "nan" and "inf". NaN compares false with both bounds, so the range test
    // alone would let it through.
    if (v->empty() || *end != '\0' || errno == ERANGE || !std::isfinite(n) || n < min || n > max) {
        std::ostringstream os;
        os << "option '" << name << "' needs a number from " << min << " to " << max << ", not '" << *v
           << "'";
        error_ = os.str();
        return std::nullopt;
    }
    return n;
}

std::string CommandLine::Help() const {
    std::ostringstream os;
    os << "Usage: " << program_ << " [options]\n" << summary_ << "\n\nOptions:\n";
    for (const auto& o : options_) {
        std::string left = "  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        os << left;
        // Pads the name column to 26 characters: a left part of 10 gets 16 spaces, and one longer
        // than 26 gets just the single space before its help.
        for (size_t pad = left.size(); pad < 26; ++pad) {
            os << ' ';
        }
        os << ' ' << o.help << '\n';
    }
    return os.str();
}

} // namespace app
