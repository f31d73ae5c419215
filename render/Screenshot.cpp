#include "render/Screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <system_error>

// Static, so another part of the program may carry its own copy of the writer.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace render {

RgbaImage ReadFramebuffer(int widthPx, int heightPx) {
    RgbaImage image{widthPx, heightPx, std::vector<std::uint8_t>(std::size_t(widthPx) * heightPx * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, widthPx, heightPx, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // A saved picture is of the screen, which has no see-through parts.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    // GL's rows start at the bottom; image files start at the top.
    const std::size_t row = std::size_t(widthPx) * 4;
    for (int y = 0; y < heightPx / 2; ++y)
        std::swap_ranges(image.pixels.begin() + y * row, image.pixels.begin() + (y + 1) * row,
                         image.pixels.begin() + (heightPx - 1 - y) * row);
    return image;
}

void WritePng(const RgbaImage& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != std::size_t(image.width) * image.height * 4)
        throw ScreenshotError("cannot write " + file.string() + ": the image is empty or its size is wrong");
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4))
        throw ScreenshotError("cannot write " + file.string());
}

std::string ScreenshotFileName(const std::tm& localTime) {
    char name[40];
    std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", &localTime);
    return name;
}

}  // namespace render
