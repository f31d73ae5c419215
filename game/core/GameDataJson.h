#pragma once
// The stored form of the save data: GameConstants' three instance fields as indented JSON, in
// declaration order, two spaces per level.

#include <stdexcept>
#include <string>

#include "game/core/GameConstants.h"

namespace Game {

// The text is not valid save data; what() says where and why.
class GameDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameDataJson {
public:
    // The indented JSON text of `data`'s save fields.
    static std::string Write(const GameConstants& data);
    // A fresh instance with the members found in `text` (absent members keep their defaults);
    // throws GameDataError for text that is not JSON, is too long or deep for save data, or holds a
    // member of the wrong kind.
    static GameConstants Read(const std::string& text);
};

}  // namespace Game
