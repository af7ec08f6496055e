// Bytes put in place: a file, written whole or not at all, or standard output.
#pragma once

#include <optional>
#include <string>

// Writes `bytes` to the file at `path` (raw bytes) through a temporary file
// that takes its place only once everything is written. Returns the reason
// when it fails.
std::optional<std::string> saveFile(const std::string &path, const std::string &bytes);
