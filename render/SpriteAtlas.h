#pragma once
// The UI's sprites, drawn by code into one RGBA atlas: white shapes whose grey shades mark the
// details, so an image's colour tints the whole icon. Ids follow the content's names ("icon_coin",
// "icon_sound_off", "ui_round"...); "_off" crosses an icon out; an unknown id is a rounded rect.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace render {

class SpriteAtlas {
public:
    static constexpr int kCell = 64;
    static constexpr int kColumns = 8;
    static constexpr int kRows = 4;
    static constexpr int kWidth = kCell * kColumns;
    static constexpr int kHeight = kCell * kRows;
    // The rounded rect's corner radius as a share of its shorter side, in the sprite and in the
    // shape the UI draws at full size for it.
    static constexpr float kRoundedBorder = 0.22f;

    // Draws every sprite (the atlas's pixels, row 0 at the bottom).
    SpriteAtlas();
    // The sprite's place in the atlas as texture coordinates; the empty id is a solid square.
    engine::Rect UvOf(const std::string& sprite) const;
    // Whether the sprite is the rounded rect, which the UI draws as a shape at its size instead.
    bool IsRoundedRect(const std::string& sprite) const;
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The atlas pixel (r, g, b, a) at x, y.
    std::uint32_t PixelAt(int x, int y) const;

private:
    struct Entry {
        std::string id;
        int cell;
    };
    std::vector<std::uint8_t> pixels_;
    std::vector<Entry> entries_;
};

}  // namespace render
