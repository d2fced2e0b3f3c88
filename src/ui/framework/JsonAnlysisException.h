#pragma once

#include <stdexcept>
#include <string>

/// A key/value JSON resource that is missing or does not parse.
class JsonAnlysisException : public std::runtime_error {
  public:
    explicit JsonAnlysisException(const std::string& message) : std::runtime_error(message) {}
};
