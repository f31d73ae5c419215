#include "render/TextAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace render {

namespace {

// Sizes outside these make unreadable or needlessly huge textures.
constexpr int kMinPixelSize = 4, kMaxPixelSize = 256;
// Above this, sizes go in steps of kSizeStep: a label floating in the scene changes size every
// frame, and would otherwise be rasterised and uploaded anew every frame, with a font opened for
// each size. A few percent off the asked size does not show.
constexpr int kExactUpTo = 16;
constexpr double kSizeStep = 1.06;

int UsedSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (pixelSize <= kExactUpTo) return pixelSize;
    const double steps = std::round(std::log(double(pixelSize) / kExactUpTo) / std::log(kSizeStep));
    return std::clamp(int(std::lround(kExactUpTo * std::pow(kSizeStep, steps))), kMinPixelSize, kMaxPixelSize);
}

// One byte of ink per pixel, read back as white with that alpha.
std::size_t BytesOf(const TextAtlas::Texture& t) { return std::size_t(t.width) * std::size_t(t.height); }

}  // namespace

TextAtlas::TextAtlas(std::string fontPath, std::size_t byteBudget)
    : fontPath_(std::move(fontPath)), byteBudget_(byteBudget) {
    if (TTF_Init() != 0) throw FontError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

TextAtlas::~TextAtlas() {
    for (auto& [key, texture] : textures_) glDeleteTextures(1, &texture.id);
    for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
    TTF_Quit();
}

TTF_Font& TextAtlas::Font(int pixelSize, bool bold) {
    const std::pair key{UsedSize(pixelSize), bold};
    OpenFont& entry = fonts_[key];
    entry.lastUsed = ++fontUses_;
    if (!entry.font) {
        entry.font = TTF_OpenFont(fontPath_.c_str(), key.first);
        if (!entry.font) {
            fonts_.erase(key);
            throw FontError("cannot open font " + fontPath_ + ": " + TTF_GetError());
        }
        // The face is bold already; bold runs are emboldened once more so they still stand out.
        // Set once per font: changing a font's style empties its glyph cache.
        TTF_SetFontStyle(entry.font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        if (fonts_.size() > kMaxFonts) {
            // A label floating in the scene passes through many sizes; each open face costs memory.
            auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUsed < b.second.lastUsed;
            });
            TTF_CloseFont(oldest->second.font);
            fonts_.erase(oldest);
        }
    }
    return *entry.font;
}

engine::vec2 TextAtlas::Measure(const std::string& text, int pixelSize, bool bold) {
    TTF_Font& font = Font(pixelSize, bold);
    int width = 0, height = TTF_FontHeight(&font);
    if (!text.empty() && TTF_SizeUTF8(&font, text.c_str(), &width, &height) != 0) width = 0;
    return {float(width), float(height)};
}

const TextAtlas::Texture& TextAtlas::Get(const std::string& text, int pixelSize, bool bold) {
    auto key = std::make_tuple(text, UsedSize(pixelSize), bold);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(&Font(pixelSize, bold), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) throw FontError("cannot draw text \"" + text + "\": " + TTF_GetError());
    // Blended text is white throughout; only its alpha, the ink, is kept.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) throw FontError(std::string("cannot convert a text surface: ") + SDL_GetError());

    Texture texture;
    texture.width = rgba->w;
    texture.height = rgba->h;
    texture.lastUsed = frame_;
    // In memory ABGR8888 is R, G, B, A byte after byte: the ink is every fourth byte.
    std::vector<unsigned char> ink(BytesOf(texture));
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) ink[std::size_t(y) * std::size_t(rgba->w) + std::size_t(x)] = row[4 * x + 3];
    }
    SDL_FreeSurface(rgba);

    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width, texture.height, 0, GL_RED, GL_UNSIGNED_BYTE, ink.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const GLint white[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    bytes_ += BytesOf(texture);
    return textures_.emplace(std::move(key), texture).first->second;
}

void TextAtlas::EndFrame() {
    if (bytes_ > byteBudget_) {
        std::vector<std::map<Key, Texture>::iterator> unused;
        for (auto it = textures_.begin(); it != textures_.end(); ++it)
            if (it->second.lastUsed != frame_) unused.push_back(it);
        std::sort(unused.begin(), unused.end(),
                  [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
        for (auto it : unused) {
            if (bytes_ <= byteBudget_) break;
            bytes_ -= BytesOf(it->second);
            glDeleteTextures(1, &it->second.id);
            textures_.erase(it);
        }
    }
    ++frame_;
}

}  // namespace render
