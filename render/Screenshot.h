#pragma once
// Saving what was drawn: the current framebuffer read back as RGBA, written as a PNG.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/RgbaImage.h"

namespace render {

// The image could not be written; the message names the file.
class ScreenshotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The current GL read framebuffer of widthPx x heightPx, rows turned so the top comes first.
RgbaImage ReadFramebuffer(int widthPx, int heightPx);
// Writes the image as a PNG, making the folder if needed; throws ScreenshotError on failure.
void WritePng(const RgbaImage& image, const std::filesystem::path& file);
// "screenshot-YYYYMMDD-HHMMSS.png" for this local time.
std::string ScreenshotFileName(const std::tm& localTime);

}  // namespace render
