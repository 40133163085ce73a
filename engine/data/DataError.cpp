/*
 * Joins the parts of a load error that are filled in, with ": " between them, so an empty file,
 * subject or field leaves no stray separator.
 */
#include "engine/data/DataError.h"

namespace engine {

std::string DataError::ToString() const {
    std::string out = file;
    if (line > 0) {
        out += ':' + std::to_string(line) + ':' + std::to_string(column);
    }
    if (!subject.empty()) {
        out += (out.empty() ? "" : ": ") + subject;
    }
    if (!field.empty()) {
        out += (out.empty() ? "" : ": ") + std::string("field \"") + field + '"';
    }
    return out + (out.empty() ? "" : ": ") + message;
}

std::string ToString(const std::vector<DataError>& errors) {
    std::string out;
    for (const DataError& e : errors) {
        out += e.ToString();
        out += '\n';
    }
    return out;
}

} // namespace engine
