/*
 * Exercises the cutting of a picture strip into cells, from plain geometry to colour handling. A
 * helper fills the strip with coordinate-coded pixels, getCell copies one cell into a separate
 * Picture, and the tests read the origin of the copy from its pixels. Refused cells must leave
 * that Picture as it was. For the silver background and the mask, hand-picked pixels take the
 * place of the coded ones.
 */
#include "toolkit/PictureStrip.h"

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// A strip whose pixel at (x, y) is opaque 0xFF00xxyy-like: every pixel
// tells where it came from.
PictureStrip strip(Picture::Graphic graphic, int width, int height, int cols, int rows)
{
    // Pixels are appended row by row, so the pixel at (x, y) lands at index y * width + x. Rows
    // must stay below 256 or y would run into the byte that holds x.
    PictureStrip clip;
    clip.picture.graphic = graphic;
    clip.picture.image.width = width;
    clip.picture.image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            clip.picture.image.pixels.push_back(0xFF000000u | uint32_t(x) << 8 | uint32_t(y));
    clip.cols = cols;
    clip.rows = rows;
    clip.masked = false;
    return clip;
}

TEST(PicClip, ClockStripCellsAreTwentyWideAndCellTenStartsAt200)
{
    const PictureStrip clip = strip(Picture::Graphic::Bitmap, 260, 30, 13, 1);
    // The size is that of one cell, not of the strip: 260 / 13 = 20 and 30 / 1 = 30.
    EXPECT_EQ(clip.width(), 20);
    EXPECT_EQ(clip.height(), 30);
    Picture cell;
    ASSERT_TRUE(clip.getCell(10, 0, cell));
    EXPECT_EQ(cell.graphic, Picture::Graphic::Bitmap);
    EXPECT_EQ(cell.image.width, 20);
    EXPECT_EQ(cell.image.height, 30);
    EXPECT_EQ(cell.image.pixel(0, 0), 0xFF000000u | 200u << 8);
    // The cell's last pixel is strip column 10 * 20 + 19 = 219 in row 29, which pins down the far
    // corner as well as the start.
    EXPECT_EQ(cell.image.pixel(19, 29), 0xFF000000u | 219u << 8 | 29u);
}

TEST(PicClip, CellIndexIsColumnPlusRowTimesCols)
{
    const PictureStrip clip = strip(Picture::Graphic::Bitmap, 120, 40, 12, 4); // 10 x 10 cells
    Picture byPosition, byIndex;
    ASSERT_TRUE(clip.getCell(3, 2, byPosition));
    // Index 3 + 2 * 12 = 27 counts along the rows, so both calls must copy the same 100 pixels.
    ASSERT_TRUE(clip.getCell(3 + 2 * 12, byIndex));
    EXPECT_EQ(byPosition.image.pixels, byIndex.image.pixels);
    EXPECT_EQ(byPosition.image.pixel(0, 0), 0xFF000000u | 30u << 8 | 20u);
}

TEST(PicClip, BadCellLeavesTargetUnchanged)
{
    Picture target;
    target.graphic = Picture::Graphic::Png;
    target.image.width = target.image.height = 1;
    target.image.pixels = {0x12345678};

    // Rows run from 0 to 3, so row 4 is the first one past the end.
    const PictureStrip buttons = strip(Picture::Graphic::Bitmap, 50, 80, 1, 4);
    // Only the grid is set; the picture stays empty, as it does when nothing was loaded.
    PictureStrip unloaded;
    unloaded.cols = 1;
    unloaded.rows = 4;
    const struct {
        const char* what;
        const PictureStrip& clip;
        int col, row;
    } cases[] = {
        {"row 4 of a 1 x 4 strip", buttons, 0, 4},
        {"negative index", buttons, 0, -1},
        {"strip whose file failed to load", unloaded, 0, 0},
    };
    for (const auto& c : cases) {
        // Every case starts from a new copy, so a write in one cannot hide or cause a failure in
        // the next.
        Picture t = target;
        EXPECT_FALSE(c.clip.getCell(c.col, c.row, t)) << c.what;
        EXPECT_EQ(t.graphic, Picture::Graphic::Png) << c.what;
        EXPECT_EQ(t.image.pixels, target.image.pixels) << c.what;
    }
}

TEST(PicClip, PngStripIsDrawnOverSilver)
{
    PictureStrip clip = strip(Picture::Graphic::Png, 3, 1, 3, 1);
    clip.picture.image.hasAlpha = true;
    // The three cells are one pixel each, so cell i shows how pixel i blends: clear gives pure
    // silver, opaque blue stays unchanged.
    clip.picture.image.pixels = {0x00FF0000, 0x80FF0000, 0xFF0000FF}; // clear, half red, blue
    std::vector<uint32_t> cells;
    for (int i = 0; i < 3; ++i) {
        Picture cell;
        ASSERT_TRUE(clip.getCell(i, cell));
        EXPECT_EQ(cell.graphic, Picture::Graphic::Bitmap);
        cells.push_back(cell.image.pixel(0, 0));
    }
    // Half red over silver: 255 * 128/255 + 192 * 127/255, 192 * 127/255, ...
    EXPECT_EQ(cells, (std::vector<uint32_t>{0xFFC0C0C0, 0xFFE06060, 0xFF0000FF}));
}

TEST(PicClip, MaskColourIsTransparentOnlyWhenMasked)
{
    PictureStrip clip = strip(Picture::Graphic::Bitmap, 2, 1, 1, 1);
    clip.picture.image.pixels = {0xFFFFFFFF, 0xFF000000};
    struct {
        // Masking needs both the flag and a colour: the last two rows lack one each and return the
        // pixels untouched.
        bool masked;
        std::optional<uint32_t> mask;
        Pixels expected;
    } cases[] = {
        {true, 0xFFFFFF, {0x00FFFFFF, 0xFF000000}},
        {true, 0x000000, {0xFFFFFFFF, 0x00000000}},
        {true, std::nullopt, {0xFFFFFFFF, 0xFF000000}},
        {false, 0xFFFFFF, {0xFFFFFFFF, 0xFF000000}},
    };
    // One strip serves all cases, so both mask fields are set on every pass.
    for (const auto& c : cases) {
        clip.masked = c.masked;
        clip.maskColor = c.mask;
        Picture cell;
        ASSERT_TRUE(clip.getCell(0, cell));
        EXPECT_EQ(cell.image.pixels, c.expected);
    }
}

} // namespace
