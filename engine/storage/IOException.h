// The error a file or gzip operation raises; callers that expect failures catch it.
#pragma once

#include <stdexcept>
#include <string>

class IOException : public std::runtime_error {
public:
    explicit IOException(const std::string& message) : std::runtime_error(message) {}
};
