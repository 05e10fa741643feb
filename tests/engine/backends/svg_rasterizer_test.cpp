// The game's vector art rasterised by the SVG backend at the sizes the layout asks for.
#include "engine/backends/svg_rasterizer.h"

#include <gtest/gtest.h>

#include <string>

#include "game/assets/game_art.h"

namespace {

// Opaque pixels of an image, the art's own.
int OpaquePixels(const engine::RgbaImage& image) {
    int count = 0;
    // Pixels are four bytes with alpha last, so the walk starts at index 3. Each comparison adds 0
    // or 1, and an alpha of exactly 128 does not count.
    for (size_t i = 3; i < image.pixels.size(); i += 4) count += image.pixels[i] > 128;
    return count;
}

TEST(SvgRasterizer, EveryDrawingOfTheGameHasTheSizeAskedFor) {
    // With an empty list the loop below would pass without drawing anything.
    ASSERT_FALSE(numhop::ArtDocuments().empty());
    for (const numhop::ArtDocument& art : numhop::ArtDocuments()) {
        // A square, an odd-sized and a wide target, so a swapped width and height shows up.
        for (glm::ivec2 size : {glm::ivec2(64, 64), glm::ivec2(37, 53), glm::ivec2(240, 110)}) {
            engine::RgbaImage image;
            std::string error;
            ASSERT_TRUE(engine::RasterizeSvg(art.svg, size, image, error)) << art.name << error;
            EXPECT_EQ(image.width, size.x) << art.name;
            EXPECT_EQ(image.height, size.y) << art.name;
            EXPECT_EQ(image.pixels.size(), static_cast<size_t>(size.x) * size.y * 4);
            // More than a twentieth must be opaque, so a blank image fails: at 37 by 53 that is
            // over 98 of 1961 pixels.
            EXPECT_GT(OpaquePixels(image), size.x * size.y / 20) << art.name;
        }
    }
}

TEST(SvgRasterizer, TheGameNamesOnlyArtItHas) {
    engine::ArtLibrary library;
    numhop::AddGameArt(library);
    // The list is kept by hand, so a new art name is checked only once it is added here.
    for (const char* name :
         {numhop::APP_ICON_ART, numhop::COIN_ART, numhop::GEM_ART, numhop::HAND_ART,
          numhop::SPINNER_ART, numhop::MENU_ART, numhop::CLOSE_ART, numhop::TOGGLE_TRACK_ART,
          numhop::TOGGLE_KNOB_ART, numhop::POINTER_ART, numhop::TROPHY_ART, numhop::SCORE_ART,
          numhop::NEW_BEST_ART, numhop::CLOCK_ART, numhop::HOP_ART, numhop::AVERAGE_ART,
          numhop::STACK_ART, numhop::LIST_ART, numhop::ARROW_RIGHT_ART})
        EXPECT_NE(library.Find(name), nullptr) << name;
}

TEST(SvgRasterizer, ADocumentThatIsNoSvgOrAnEmptySizeFailsWithOneLine) {
    engine::RgbaImage image;
    std::string error;
    EXPECT_FALSE(engine::RasterizeSvg("not a drawing", {32, 32}, image, error));
    EXPECT_NE(error.find("art:"), std::string::npos);
    // Without this the first message would satisfy the second check.
    error.clear();
    // The drawing is one of the game's own, so the zero width alone must cause the failure.
    EXPECT_FALSE(engine::RasterizeSvg(numhop::ArtDocuments().front().svg, {0, 32}, image, error));
    EXPECT_NE(error.find("art:"), std::string::npos);
}

}  // namespace
