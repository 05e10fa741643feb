// The interface's drawings keep smooth edges at the sizes they are drawn: curves and
// diagonals, never the stair steps of an icon built from boxes. They rasterise through the
// real SVG backend, as the program does, so they live with the program's tests rather than
// the game's (which link no backend).
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/backends/svg_rasterizer.h"
#include "game/assets/game_art.h"
#include "platform/panel_parts.h"

namespace numhop {
namespace {

// A line of a panel, and a big button.
constexpr int SIZES[] = {24, 96};
// An edge runs off the axes when its normal turns more than this from both of them.
constexpr double OFF_AXIS_ANGLE = glm::radians(15.0);
// A change of coverage this weak is no edge (the Sobel filter gives 4 across a hard one).
constexpr double EDGE_STRENGTH = 0.25;
// Three rounded bars, the plainest drawing, run off the axes at their ends for 0.15 of their
// outline at 96 pixels; an icon of boxes does so only at its corners, below 0.1.
constexpr double OFF_AXIS_SHARE = 0.12;

double Alpha(const engine::RgbaImage& image, int x, int y) { return image.At(x, y)[3] / 255.0; }

// The share of the drawing's outline, weighted by its strength, that runs neither across
// nor up and down.
double OffAxisShare(const engine::RgbaImage& image) {
    double offAxis = 0.0, all = 0.0;
    for (int y = 1; y + 1 < image.height; ++y) {
        for (int x = 1; x + 1 < image.width; ++x) {
            auto a = [&](int dx, int dy) { return Alpha(image, x + dx, y + dy); };
            double gx = a(1, -1) + 2 * a(1, 0) + a(1, 1) - a(-1, -1) - 2 * a(-1, 0) - a(-1, 1);
            double gy = a(-1, 1) + 2 * a(0, 1) + a(1, 1) - a(-1, -1) - 2 * a(0, -1) - a(1, -1);
            double strength = std::hypot(gx, gy);
            if (strength < EDGE_STRENGTH) continue;
            double angle = std::atan2(std::abs(gy), std::abs(gx));
            all += strength;
            if (std::min(angle, glm::half_pi<double>() - angle) > OFF_AXIS_ANGLE)
                offAxis += strength;
        }
    }
    return all > 0.0 ? offAxis / all : 0.0;
}

// The smallest share over the sizes an icon is drawn at.
double LeastOffAxisShare(const std::string& svg) {
    double least = 1.0;
    for (int size : SIZES) {
        engine::RgbaImage image;
        std::string error;
        EXPECT_TRUE(engine::RasterizeSvg(svg, {size, size}, image, error)) << error;
        least = std::min(least, OffAxisShare(image));
    }
    return least;
}

struct Box {
    int x, y, width, height;
};

// An icon on an 80-unit square from boxes, as the interface once built them.
std::string BoxIcon(std::initializer_list<Box> boxes) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 80 80">)";
    for (const Box& b : boxes)
        svg += "<rect x=\"" + std::to_string(b.x) + "\" y=\"" + std::to_string(b.y) +
               "\" width=\"" + std::to_string(b.width) + "\" height=\"" + std::to_string(b.height) +
               "\" fill=\"#F2F4FA\"/>";
    return svg + "</svg>";
}

TEST(IconEdges, EveryDrawingOfTheGameRunsOffTheAxesAtEverySize) {
    ASSERT_FALSE(ArtDocuments().empty());
    for (const ArtDocument& art : ArtDocuments())
        EXPECT_GE(LeastOffAxisShare(art.svg), OFF_AXIS_SHARE) << art.name;
}

// The platform's panels name their icons; the game's art must hold every one, or the panel
// would draw a plain square in its place.
TEST(IconEdges, EveryIconThePanelsNameIsADrawingOfTheGame) {
    engine::ArtLibrary library;
    AddGameArt(library);
    for (const char* art :
         {platform::CLOSE_ART, platform::TROPHY_ART, platform::SCORE_ART, platform::NEW_BEST_ART,
          platform::CLOCK_ART, platform::HOP_ART, platform::AVERAGE_ART, platform::STACK_ART,
          platform::LIST_ART, platform::COIN_ART})
        EXPECT_NE(library.Find(art), nullptr) << art;
}

TEST(IconEdges, AnIconBuiltFromBoxesReadsAsStairSteps) {
    const std::string cup = BoxIcon({{12, 0, 56, 10},
                                     {18, 10, 44, 28},
                                     {0, 6, 14, 8},
                                     {66, 6, 14, 8},
                                     {0, 6, 6, 22},
                                     {74, 6, 6, 22},
                                     {34, 38, 12, 22},
                                     {18, 60, 44, 12}});
    // Its head a stair of widening steps.
    const std::string arrow = BoxIcon(
        {{34, 0, 12, 10}, {24, 10, 32, 10}, {14, 20, 52, 10}, {4, 30, 72, 10}, {30, 40, 20, 40}});
    const std::string coin = BoxIcon({{24, 4, 32, 72}, {12, 12, 56, 56}, {4, 24, 72, 32}});
    for (const std::string& icon : {cup, arrow, coin})
        EXPECT_LT(LeastOffAxisShare(icon), OFF_AXIS_SHARE) << icon;
}

}  // namespace
}  // namespace numhop
