/*
 * Builds a refusal's one-line message and keeps its parts for separate reading.
 */
#include "content/LevelFileError.h"

namespace Game {

namespace {

std::string Compose(const std::string& file, const std::string& field, const std::string& reason) {
    return field.empty() ? file + ": " + reason : file + ": " + field + ": " + reason;
}

}  // namespace

// The base is initialised before the members, so Compose reads the strings before they are moved
// from.
LevelFileError::LevelFileError(std::string file, std::string field, std::string reason)
    : std::runtime_error(Compose(file, field, reason)),
      file_(std::move(file)),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

}  // namespace Game
