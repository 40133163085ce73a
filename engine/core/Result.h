#pragma once
// Success or a message for the user, for services whose failures come from outside the program
// (files, ciphertext, flags). The message names what failed and where; nothing is thrown.

#include <optional>
#include <string>
#include <utility>

namespace engine {

class Status {
public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string message) { return Status(std::move(message)); }

    bool IsOk() const { return !failed_; }
    explicit operator bool() const { return IsOk(); }
    // Empty when IsOk().
    const std::string& Error() const { return message_; }

private:
    Status() = default;
    explicit Status(std::string message) : message_(std::move(message)), failed_(true) {}

    std::string message_;
    bool failed_ = false;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status failure) : error_(failure.Error()) {}
    static Result Fail(std::string message) { return Result(Status::Fail(std::move(message))); }

    bool IsOk() const { return value_.has_value(); }
    explicit operator bool() const { return IsOk(); }
    // Only when IsOk().
    const T& Value() const& { return *value_; }
    T& Value() & { return *value_; }
    T&& Value() && { return std::move(*value_); }
    T ValueOr(T fallback) const& { return value_ ? *value_ : std::move(fallback); }
    // Empty when IsOk().
    const std::string& Error() const { return error_; }
    Status ToStatus() const { return IsOk() ? Status::Ok() : Status::Fail(error_); }

private:
    std::optional<T> value_;
    std::string error_;
};

} // namespace engine
