#pragma once
// Why a level file was refused: the file, the field (as "objects[12].topping") and the reason.

#include <stdexcept>
#include <string>

namespace Game {

class LevelFileError : public std::runtime_error {
public:
    // The message reads "file: field: reason", or "file: reason" when no single field is at fault.
    LevelFileError(std::string file, std::string field, std::string reason);

    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    std::string field_;
    std::string reason_;
};

}  // namespace Game
