// The error a record reader raises when a document has the wrong shape; JsonRecord::Parse turns it
// into an error result, so callers never see it.
#pragma once

#include <stdexcept>
#include <string>

class JsonFormatError : public std::runtime_error {
public:
    explicit JsonFormatError(const std::string& message) : std::runtime_error(message) {}
};
