/*
 * Checks that images are written as PNG files and that screenshots are named by time. Files are
 * read back with stb_image, a separate decoder, and every failure must be a ScreenshotError that
 * names the file and leaves none behind.
 */
#include "render/Screenshot.h"

#include <gtest/gtest.h>

#include <fstream>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;

// A 3x2 image whose every pixel differs, so a flipped or shifted row shows.
render::RgbaImage Sample() {
    // All values fit a byte: the last pixel, i = 5, is 200, 105, 35, 255.
    render::RgbaImage image{3, 2, {}};
    for (int i = 0; i < 6; ++i)
        for (std::uint8_t v : {std::uint8_t(i * 40), std::uint8_t(255 - i * 30), std::uint8_t(i * 7), std::uint8_t(255)})
            image.pixels.push_back(v);
    return image;
}

TEST(ScreenshotTest, APngReadsBackAsWritten) {
    TempFolder folder;
    // The folders "made" and "here" do not exist yet, so WritePng has to create them.
    const std::filesystem::path file = folder.path() / "made" / "here" / "shot.png";
    const render::RgbaImage image = Sample();
    render::WritePng(image, file);

    int w = 0, h = 0, channels = 0;
    stbi_uc* read = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(read, read + w * h * 4), image.pixels);
    stbi_image_free(read);
}

TEST(ScreenshotTest, AnImageThatCannotBeWrittenIsAnErrorNamingTheFile) {
    TempFolder folder;
    render::RgbaImage wrongSize = Sample();
    // Leaves 23 bytes where 3 x 2 pixels need 24.
    wrongSize.pixels.pop_back();
    // Its parent is a plain file, so no folder can be made there.
    const std::filesystem::path intoAFile = folder.path() / "file.txt" / "shot.png";
    { std::ofstream(folder.path() / "file.txt") << "not a folder"; }
    const std::pair<render::RgbaImage, std::filesystem::path> cases[] = {
        {wrongSize, folder.path() / "wrong.png"},
        {render::RgbaImage{}, folder.path() / "empty.png"},
        {Sample(), intoAFile},
    };
    for (const auto& [image, file] : cases) {
        try {
            render::WritePng(image, file);
            ADD_FAILURE() << "wrote " << file;
        } catch (const render::ScreenshotError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
}

TEST(ScreenshotTest, FileNamesCarryTheLocalDateAndTime) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0. The single-digit values show that each
    // part is padded to two digits.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    EXPECT_EQ(render::ScreenshotFileName(t), "screenshot-20260105-070809.png");
}

}  // namespace
