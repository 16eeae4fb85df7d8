// What an operation gives back: its value, or an error told in words a person can read (naming
// the file and the system's reason). The one way the core and the tools return a failure.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace morvane {

struct Error {
    std::string message;
    int number = 0; // the system's error number where it gave one, for callers that decide by it
};

// ErrorOr<void> is success or the error; made with no value, it is success.
template <typename T> class [[nodiscard]] ErrorOr {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    ErrorOr() requires std::is_void_v<T> {}
    ErrorOr(Value value) : result(std::move(value)) {}
    ErrorOr(Error error) : result(std::move(error)) {}

    explicit operator bool() const { return result.index() == 0; }
    const Error& error() const { return std::get<Error>(result); }
    const Value& operator*() const { return std::get<0>(result); }
    const Value* operator->() const { return &std::get<0>(result); }

private:
    std::variant<Value, Error> result;
};

} // namespace morvane
