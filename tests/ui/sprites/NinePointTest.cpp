/*
 * Checks the mesh that a nine-slice builds, first by its numbers and then by the pixels it draws.
 * The first fixture changes settings, steps the world and reads vertices, triangles and texture
 * coordinates; the second captures an offscreen window and samples colours. Settings take effect
 * in a later rebuild, so the mesh has to be read after a step or a capture. One slice serves a
 * whole test and keeps its settings from one check to the next.
 */
#include "ui/sprites/NinePoint.h"

#include "engine/core/Screen.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "support/engine/Offscreen.h"
#include "support/engine/World.h"
#include "ui/RegisterTypes.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace Zarel::Ui {
namespace {

using Motor::Vector2;
using enum NinePoint::DrawMode;

/// A sprite of 4 by 4 units at 10 pixels each, with borders of 1.
class NinePointTest : public testing::Test {
protected:
    NinePointTest() {
        sprite->PixelsPerUnit = 10;
        sprite->Border = {10, 10, 10, 10};
        slice.SetSlicedSprite(sprite);
    }

    // The result is the slice's own mesh, which a later rebuild fills again, so read it before the
    // next call.
    Motor::Mesh& Built(NinePoint::DrawMode mode, Vector2 size) {
        slice.SetDrawingMode(mode);
        slice.SetDesiredSize(size);
        world.Step();
        return *slice.GetComponent<Motor::MeshRenderer>()->Mesh;
    }

    // The area is signed: a clockwise triangle such as (0,0), (0,1), (1,0) adds 0.5, and one wound
    // the other way takes its area off. A flipped face therefore shows up as a wrong sum.
    static float Area(const Motor::Mesh& mesh) {
        float area = 0;
        for (std::size_t i = 0; i < mesh.Triangles.size(); i += 3) {
            const Motor::Vector3 a = mesh.Vertices[mesh.Triangles[i + 1]] - mesh.Vertices[mesh.Triangles[i]];
            const Motor::Vector3 b = mesh.Vertices[mesh.Triangles[i + 2]] - mesh.Vertices[mesh.Triangles[i]];
            area += (a.y * b.x - a.x * b.y) / 2;
        }
        return area;
    }

    /// The place and the texture coordinate of each vertex in the bottom row.
    static std::vector<std::pair<float, float>> Columns(const Motor::Mesh& mesh) {
        std::vector<std::pair<float, float>> columns;
        // Relies on vertices stored row by row from the bottom; the first one at another height
        // ends the loop.
        for (std::size_t i = 0; mesh.Vertices.at(i).y == mesh.Vertices[0].y; ++i)
            columns.emplace_back(mesh.Vertices[i].x, mesh.TextureCoordinates[i].x);
        return columns;
    }

    Testing::World world{RegisterTypes};
    std::shared_ptr<Motor::Sprite> sprite = Motor::Sprite::Create(Motor::Texture::CreateTarget(40, 40));
    NinePoint& slice = world.Add<NinePoint>();
};

TEST_F(NinePointTest, EachModeCoversItsArea) {
    // Stretch makes 4 by 4 vertices and 9 quads, so 18 triangles. StretchEdges leaves out the
    // centre: 16 triangles and 48 - 6 * 4 = 24 of area, or no triangles without borders. Tiles are
    // the sprite's centre, 2 units wide with borders of 1: at a size of 5 the middle 3 units hold
    // one and a half tiles, which makes 4 quads each way, or 32 triangles. Crop shows just the 2
    // by 2 centre, whatever size is asked for.
    const struct {
        NinePoint::DrawMode Mode;
        Vector2 Size;
        float Sides, Ends;
        std::size_t Vertices, Triangles;
        float Area;
    } cases[] = {
        {Stretch, {8, 6}, 1, 1, 16, 18, 48},
        {Stretch, {8, 6}, 0, 0, 4, 2, 48},
        {StretchEdges, {8, 6}, 1, 1, 16, 16, 24},
        {StretchEdges, {8, 6}, 0, 0, 4, 0, 0},
        {Tile, {4, 4}, 1, 1, 16, 18, 16},
        {Tile, {6, 4}, 1, 1, 24, 24, 24},
        {Tile, {5, 5}, 1, 1, 49, 32, 25},
        {Tile, {6, 6}, 0, 0, 25, 8, 36},
        {TileEdges, {5, 5}, 1, 1, 40, 24, 16},
        {TileEdges, {8, 5}, 0, 1, 16, 8, 16},
        {Crop, {9, 9}, 1, 1, 4, 2, 4},
        {StretchKeepCenter, {8, 6}, 1, 1, 16, 18, 48},
    };
    for (const auto& expected : cases) {
        // The pointer difference is the index of the case, which names it in a failure.
        SCOPED_TRACE(&expected - cases);
        // The borders stay from the case before, so each case sets all four.
        slice.SetLeftBorder(expected.Sides);
        slice.SetRightBorder(expected.Sides);
        slice.SetTopBorder(expected.Ends);
        slice.SetBottomBorder(expected.Ends);
        const Motor::Mesh& mesh = Built(expected.Mode, expected.Size);
        EXPECT_EQ(mesh.Vertices.size(), expected.Vertices);
        EXPECT_EQ(mesh.Triangles.size(), expected.Triangles * 3);
        EXPECT_FLOAT_EQ(Area(mesh), expected.Area);
        EXPECT_EQ(mesh.Bounds().Center, Motor::Vector3());
    }
}

TEST_F(NinePointTest, ColumnsShowTheirPartOfTheSprite) {
    using Row = std::vector<std::pair<float, float>>;
    // The middle runs from -1.5 to 1.5 and a tile is 2 wide. The first ends at 0.5 with coordinate
    // 0.75, where a second vertex starts again at 0.25; the unit that is left shows half a tile,
    // up to 0.5. The border then starts at 0.75, which doubles the vertex at 1.5 as well.
    EXPECT_EQ(Columns(Built(Tile, {5, 4})),
              (Row{{-2.5, 0}, {-1.5, 0.25}, {0.5, 0.75}, {0.5, 0.25}, {1.5, 0.5}, {1.5, 0.75}, {2.5, 1}}));
    // The centre keeps its 2 units, and the sides stretch from 1 unit to 3.
    EXPECT_EQ(Columns(Built(StretchKeepCenter, {8, 4})), (Row{{-4, 0}, {-1, 0.25}, {1, 0.75}, {4, 1}}));

    const auto packed = Motor::Sprite::Create(Motor::Texture::CreateTarget(80, 40));
    // The right half of an 80-pixel texture, so coordinates start at 0.5 and a border of 10 pixels
    // takes 10 / 80 = 0.125.
    packed->Rect = {40, 0, 40, 40};
    packed->PixelsPerUnit = 10;
    // Keeps the slice's borders of 1, although this sprite was given none.
    slice.SetSprite(packed);
    EXPECT_EQ(Columns(Built(Stretch, {8, 4})), (Row{{-4, 0.5}, {-3, 0.625}, {3, 0.875}, {4, 1}}));

    // The centre of the sprite's bounds is added to the middle, so a sprite that lies up and to the right of its
    // origin is drawn down and to the left of the object's.
    packed->Pivot = {0, 0};
    // The slice is not told of a change made on the sprite, and Built below repeats the same mode
    // and size, so without this call the old mesh would stay.
    slice.MarkDirty();
    EXPECT_EQ(slice.Pivot(), Vector2(1, 1));
    EXPECT_EQ(Built(Stretch, {8, 4}).Bounds().Max(), Motor::Vector3());
}

TEST_F(NinePointTest, ARebuildCorrectsTheSettings) {
    // A negative border becomes 0. Left and right add up to 9 on a sprite 4 wide, so they shrink
    // in proportion, 6 to 2.6 and 3 to 1.3, which leaves 0.1 for the centre.
    slice.SetTopBorder(-1);
    slice.SetLeftBorder(6);
    slice.SetRightBorder(3);
    Built(Stretch, {1, 7});
    EXPECT_EQ(slice.TopBorder(), 0);
    EXPECT_FLOAT_EQ(slice.LeftBorder(), 2.6f);
    EXPECT_FLOAT_EQ(slice.RightBorder(), 1.3f);
    // The width of 1 is raised to the sprite's 4, while the height of 7 stays.
    EXPECT_EQ(slice.DesiredSize(), Vector2(4, 7));
    Built(Crop, {9, 9});
    EXPECT_EQ(slice.DesiredSize(), Vector2(4, 4));

    // Far too many tiles for a mesh, which must end in a reported error.
    Built(Tile, {1e30f, 4});
    EXPECT_FALSE(world.TakeErrors().empty());
}

TEST_F(NinePointTest, RebuildsLaterAndOnlyAfterAChange) {
    Motor::Mesh& mesh = Built(Stretch, {8, 6});
    // The emptied mesh serves as a marker: it stays empty until something rebuilds it, which a
    // resize by nothing must not do.
    mesh.Clear();
    slice.Resize({}, {1, 1});
    world.Step();
    slice.Resize({2, 0}, {});
    slice.SetColor(Motor::Color::Red);
    EXPECT_TRUE(mesh.Vertices.empty());

    world.Step();
    // The width grew from 8 by 2.
    EXPECT_EQ(mesh.Bounds().Size.x, 10);
    EXPECT_EQ(slice.GetComponent<Motor::MeshRenderer>()->Properties.Color, Motor::Color::Red);
}

TEST_F(NinePointTest, ACopyKeepsItsBordersAndGetsItsOwnMesh) {
    // Differs from the sprite's border of 1, so a copy that read its borders from the sprite again
    // would be noticed.
    slice.SetLeftBorder(0.5f);
    const Motor::Mesh& mesh = Built(Stretch, {8, 6});
    const auto copy = Motor::Instantiate(slice.Object()).GetComponent<NinePoint>();
    copy->Resize({2, 0}, {});
    world.Step();
    EXPECT_EQ(copy->LeftBorder(), 0.5f);
    EXPECT_EQ(copy->GetComponent<Motor::MeshRenderer>()->Bounds().Size.x, 10);
    // The copy has grown to 10; a shared mesh would have taken the original along.
    EXPECT_EQ(mesh.Bounds().Size.x, 8);
}

/// A screen of 100 by 100 pixels that shows 10 by 10 units.
class NinePointDrawing : public testing::Test {
protected:
    NinePointDrawing() {
        Motor::Screen::Configure(100, 100);
        Motor::Template::Parse(R"({"tag": "MainCamera", "Camera": {}})")->Instantiate();
        // Four units square, with a corner of each colour, a blue border and a centre that is green at the bottom left.
        Motor::Resources::AddFile("slice.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">
            <rect width="400" height="400" fill="#2050c0"/><rect x="100" y="100" width="200" height="200" fill="#f0d020"/>
            <rect x="100" y="200" width="100" height="100" fill="#20a040"/><rect width="100" height="100" fill="#d02020"/>
            <rect x="300" width="100" height="100" fill="#d08020"/><rect y="300" width="100" height="100" fill="#a020d0"/>
            <rect x="300" y="300" width="100" height="100" fill="#e0e0e0"/></svg>)");
        const auto sprite = Motor::Resources::Require<Motor::Sprite>("slice");
        // The 400 pixels make four units, so this border is one unit wide.
        sprite->Border = {100, 100, 100, 100};
        slice.SetSlicedSprite(sprite);
        slice.SetColor(Motor::Color::White);
    }

    /// "rgb", a hexadecimal digit each, of the pixels counted from the top left.
    std::vector<std::string> ColorsAt(std::initializer_list<std::pair<int, int>> places) {
        // The tests do not step the world after a setting, so the capture itself has to bring the
        // mesh up to date.
        const Motor::Bitmap frame = window.Capture();
        std::vector<std::string> colors;
        for (const auto& [x, y] : places) {
            const Motor::Pixel pixel = frame.At(x, y);
            // Scales 0 to 255 down to one digit with rounding: 208 gives 217 / 17 = 12, or "c",
            // and 255 gives 15. Small differences in rendering mostly vanish.
            colors.push_back(fmt::format("{:x}{:x}{:x}", (pixel.R + 9) / 17, (pixel.G + 9) / 17, (pixel.B + 9) / 17));
        }
        return colors;
    }

    Testing::World world{RegisterTypes};
    Testing::Offscreen window{{100, 100}};
    NinePoint& slice = world.Add<NinePoint>();
};

TEST_F(NinePointDrawing, ShowsEachPartOfTheSpriteUpright) {
    using Colors = std::vector<std::string>;
    // At 10 pixels per unit the slice covers 10 to 90 across and 20 to 80 down, so (15, 25) lies
    // in the top left corner piece.
    slice.SetDesiredSize({8, 6});
    // The corners clockwise from the top left, two edges, and the centre's green and yellow.
    EXPECT_EQ(ColorsAt({{15, 25}, {85, 25}, {85, 75}, {15, 75}, {50, 25}, {15, 50}, {30, 60}, {70, 40}}),
              (Colors{"c22", "c82", "ddd", "92c", "25b", "25b", "294", "ec2"}));

    // Three and a half tiles of two units each way, from the bottom left: each green at its bottom left.
    slice.SetDrawingMode(Tile);
    slice.SetDesiredSize({9, 9});
    // The middle covers pixels 15 to 85 in tiles of 20, each with 10 pixels of green at its bottom
    // left. So (20, 80) is green, (30, 80) yellow, and the half tile from 75 to 85 shows its green
    // part at (80, 80).
    EXPECT_EQ(ColorsAt({{20, 80}, {30, 80}, {20, 70}, {60, 80}, {80, 80}, {80, 70}, {80, 20}, {90, 90}}),
              (Colors{"294", "ec2", "ec2", "294", "294", "ec2", "294", "ddd"}));
    slice.SetDrawingMode(TileEdges);
    // The centre is not drawn in this mode, so the black background shows.
    EXPECT_EQ(ColorsAt({{20, 80}, {50, 50}, {10, 10}}), (Colors{"000", "000", "c22"}));
}

}  // namespace
}  // namespace Zarel::Ui
