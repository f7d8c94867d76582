// The error the JSON record reader raises when a document has the wrong shape; JsonReader::Parse
// turns it into an error result, so callers of Parse never see it.
#pragma once

#include <stdexcept>
#include <string>

class JsonFormatError : public std::runtime_error {
public:
    explicit JsonFormatError(const std::string& message) : std::runtime_error(message) {}
};
