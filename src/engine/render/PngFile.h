#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes RGBA pixels (rows top to bottom) as a PNG file; false (and a log line) on failure.
bool WritePng(const std::string& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);

/// Reads a PNG file as RGBA pixels (rows top to bottom); false if it cannot be read.
bool ReadPng(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba);

}  // namespace engine
