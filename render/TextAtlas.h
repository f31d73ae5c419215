#pragma once
// Texts rasterised with SDL2_ttf into GL textures, one per string, size and weight: one channel
// of ink read as white glyphs whose alpha is the ink, so a text's colour tints them. Large sizes
// are taken in steps of a few percent, so texts that grow and shrink reuse their textures and
// fonts, and only a few fonts stay open. The textures share a byte budget: past it, those the longest unused are freed at the end
// of a frame (never one the frame drew). GL textures are made while a context is current;
// destroy the atlas while it still is.

#include <epoxy/gl.h>

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace render {

// The font could not be opened or a text not rasterised; the message says which and why.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kUiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TextAtlas {
public:
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        int lastUsed = 0;
    };

    // Enough for every label of a few screens at 1080 x 1920; a counter that changes every frame
    // only churns the oldest textures.
    static constexpr std::size_t kDefaultByteBudget = 6u << 20;
    // Fonts open at once, at most; the one unused the longest is closed for a new one.
    static constexpr std::size_t kMaxFonts = 8;

    // Opens the font lazily; throws FontError when it cannot be read.
    explicit TextAtlas(std::string fontPath = kUiFontPath, std::size_t byteBudget = kDefaultByteBudget);
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // The size in pixels `text` takes at `pixelSize` (no GL needed).
    engine::vec2 Measure(const std::string& text, int pixelSize, bool bold);
    // The texture of `text` (row 0 is the top line of pixels); made on first use.
    const Texture& Get(const std::string& text, int pixelSize, bool bold);
    // Ends a frame: past the budget, the textures unused the longest are deleted.
    void EndFrame();

    // What the textures take now, and how many there are.
    std::size_t bytes() const { return bytes_; }
    std::size_t textureCount() const { return textures_.size(); }
    std::size_t fontCount() const { return fonts_.size(); }

private:
    using Key = std::tuple<std::string, int, bool>;
    TTF_Font& Font(int pixelSize, bool bold);

    std::string fontPath_;
    std::size_t byteBudget_;
    struct OpenFont {
        TTF_Font* font = nullptr;
        unsigned long lastUsed = 0;
    };
    std::map<std::pair<int, bool>, OpenFont> fonts_;  // by used size and weight
    unsigned long fontUses_ = 0;
    std::map<Key, Texture> textures_;
    std::size_t bytes_ = 0;
    int frame_ = 0;
};

}  // namespace render
