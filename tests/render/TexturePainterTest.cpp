/*
 * Paints textures by id and judges them by their bytes: four per pixel, the fourth being alpha. An
 * unknown or empty id must give an empty result, which callers have to test before reading pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "render/TexturePainter.h"

namespace {

TEST(TexturePainterTest, EveryKnownTextureIsAnOpaqueLightImageWithAPattern) {
    for (const std::string id : {"box_plain", "box_stripes", "box_named", "sprinkles", "nuts", "sugar"}) {
        const auto image = render::PaintTexture(id);
        ASSERT_TRUE(image) << id;
        ASSERT_EQ(image->pixels.size(), std::size_t(image->width) * image->height * 4) << id;
        std::uint8_t darkest = 255, lightest = 0;
        for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
            EXPECT_EQ(image->pixels[i + 3], 255) << id;
            darkest = std::min(darkest, image->pixels[i]);
            // Brightness is taken from the first channel alone. A minimum of 90 with a maximum of
            // 230 passes both limits and the pattern check, since they differ by 140.
            lightest = std::max(lightest, image->pixels[i]);
        }
        // The material's colour is multiplied in: a light image keeps it recognisable.
        EXPECT_GE(lightest, 230) << id;
        EXPECT_GE(darkest, 90) << id;
        EXPECT_GT(lightest - darkest, 25) << id << " shows a pattern";
    }
}

TEST(TexturePainterTest, AnUnknownIdPaintsNothing) {
    EXPECT_FALSE(render::PaintTexture("box_missing"));
    EXPECT_FALSE(render::PaintTexture(""));
}

}  // namespace
