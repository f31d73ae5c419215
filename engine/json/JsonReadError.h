#pragma once
// Why a JSON document was refused: the document's name (a file name, or "GameData") and the reason.

#include <stdexcept>
#include <string>

namespace engine {

class JsonReadError : public std::runtime_error {
public:
    // The message reads "document: reason".
    JsonReadError(std::string document, std::string reason)
        : std::runtime_error(document + ": " + reason), document_(std::move(document)), reason_(std::move(reason)) {}

    const std::string& document() const { return document_; }
    const std::string& reason() const { return reason_; }

private:
    std::string document_;
    std::string reason_;
};

}  // namespace engine
