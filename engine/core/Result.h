// Result<T>: a value or an error message, for operations whose failure is expected.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

struct Error {
    std::string message;
};

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : data(std::move(value)) {}
    Result(Error error) : data(std::move(error)) {}

    bool ok() const { return data.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok() && "Result::value() called on an error");
        return std::get<0>(data);
    }
    const T& value() const& {
        assert(ok() && "Result::value() called on an error");
        return std::get<0>(data);
    }
    T&& value() && {
        assert(ok() && "Result::value() called on an error");
        return std::get<0>(std::move(data));
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }

    const std::string& error() const {
        assert(!ok() && "Result::error() called on a value");
        return std::get<1>(data).message;
    }

private:
    std::variant<T, Error> data;
};

// For operations that return nothing but may fail.
struct Ok {};
using Status = Result<Ok>;
inline Status OkStatus() {
    return Ok{};
}
