#include "render/TextAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace render {

namespace {

// Frames a texture may go unused before it is freed: a label that changes every frame (a
// counter) must not pile up textures, one that blinks must not be rasterised again each time.
constexpr int kKeepFrames = 180;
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

}  // namespace

TextAtlas::TextAtlas(std::string fontPath) : fontPath_(std::move(fontPath)) {
    if (TTF_Init() != 0) throw FontError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

TextAtlas::~TextAtlas() {
    for (auto& [key, texture] : textures_) glDeleteTextures(1, &texture.id);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font& TextAtlas::Font(int pixelSize, bool bold) {
    const std::pair key{UsedSize(pixelSize), bold};
    TTF_Font*& font = fonts_[key];
    if (!font) {
        font = TTF_OpenFont(fontPath_.c_str(), key.first);
        if (!font) {
            fonts_.erase(key);
            throw FontError("cannot open font " + fontPath_ + ": " + TTF_GetError());
        }
        // The face is bold already; bold runs are emboldened once more so they still stand out.
        // Set once per font: changing a font's style empties its glyph cache.
        TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    }
    return *font;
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
    // In memory ABGR8888 is R, G, B, A byte after byte: what GL_RGBA reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) throw FontError(std::string("cannot convert a text surface: ") + SDL_GetError());

    Texture texture;
    texture.width = rgba->w;
    texture.height = rgba->h;
    texture.lastUsed = frame_;
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return textures_.emplace(std::move(key), texture).first->second;
}

void TextAtlas::EndFrame() {
    ++frame_;
    std::erase_if(textures_, [this](auto& entry) {
        if (frame_ - entry.second.lastUsed <= kKeepFrames) return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

}  // namespace render
