// What an operation gives back: its value, or an error told in words a person can read (naming
// the file and the system's reason). The one way the core and the tools return a failure.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace morvane {

struct Error {
    std::string message;
    int number = 0; // the system's error number where it gave one, for callers that decide by it
};

template <typename T> class [[nodiscard]] ErrorOr {
public:
    ErrorOr(T value) : result(std::move(value)) {}
    ErrorOr(Error error) : result(std::move(error)) {}

    explicit operator bool() const { return result.index() == 0; }
    const Error& error() const { return std::get<Error>(result); }
    T& value() { return std::get<0>(result); }
    const T& value() const { return std::get<0>(result); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    std::variant<T, Error> result;
};

// Success, or the error.
template <> class [[nodiscard]] ErrorOr<void> {
public:
    ErrorOr() = default;
    ErrorOr(Error error) : failure(std::move(error)) {}

    explicit operator bool() const { return !failure; }
    const Error& error() const { return *failure; }

private:
    std::optional<Error> failure;
};

} // namespace morvane
