/*
 * Checks how a strip picture is cut into cells: the cell size, lookup by position or by index, the
 * refusal of bad cells, the flattening of a Png strip and the mask colour. Strip builds the input
 * with pixels that encode their own coordinates, so a cell's pixels prove which part of the strip
 * was copied. The tests about colour then replace those pixels with chosen values. No state is
 * shared between tests.
 */
#include "toolkit/PicClip.h"

#include <gtest/gtest.h>

namespace {

// A strip whose pixel at (x, y) is opaque 0xFF00xxyy-like: every pixel
// tells where it came from.
TPicClip Strip(TPicture::TGraphic graphic, int width, int height, int cols, int rows)
{
    // y must stay below 256 to keep to its own byte. A larger x carries into the red byte, 259
    // giving 0xFF010300 in row 0, which is still unique.
    TPicClip clip;
    clip.Picture.Graphic = graphic;
    clip.Picture.Image.Width = width;
    clip.Picture.Image.Height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            clip.Picture.Image.Pixels.push_back(0xFF000000u | uint32_t(x) << 8 | uint32_t(y));
    clip.Cols = cols;
    clip.Rows = rows;
    // With masking off a Bitmap cell returns its pixels as stored; the mask test sets the flag
    // itself.
    clip.Masked = false;
    return clip;
}

TEST(PicClip, ClockStripCellsAreTwentyWideAndCellTenStartsAt200)
{
    // 260 / 13 gives cells 20 wide, so cell 10 covers columns 200 to 219.
    const TPicClip clip = Strip(TPicture::TGraphic::Bitmap, 260, 30, 13, 1);
    EXPECT_EQ(clip.Width(), 20);
    EXPECT_EQ(clip.Height(), 30);
    TPicture cell;
    ASSERT_TRUE(clip.GetCell(10, 0, cell));
    EXPECT_EQ(cell.Graphic, TPicture::TGraphic::Bitmap);
    EXPECT_EQ(cell.Image.Width, 20);
    EXPECT_EQ(cell.Image.Height, 30);
    EXPECT_EQ(cell.Image.Pixel(0, 0), 0xFF000000u | 200u << 8);
    EXPECT_EQ(cell.Image.Pixel(19, 29), 0xFF000000u | 219u << 8 | 29u);
}

TEST(PicClip, CellIndexIsColumnPlusRowTimesCols)
{
    const TPicClip clip = Strip(TPicture::TGraphic::Bitmap, 120, 40, 12, 4); // 10 x 10 cells
    TPicture byPosition, byIndex;
    // Column comes first: cell (3, 2) starts at x = 30, y = 20 and has index 27.
    ASSERT_TRUE(clip.GetCell(3, 2, byPosition));
    ASSERT_TRUE(clip.GetCell(3 + 2 * 12, byIndex));
    EXPECT_EQ(byPosition.Image.Pixels, byIndex.Image.Pixels);
    EXPECT_EQ(byPosition.Image.Pixel(0, 0), 0xFF000000u | 30u << 8 | 20u);
}

TEST(PicClip, BadCellLeavesTargetUnchanged)
{
    TPicture target;
    // A successful GetCell on these strips yields a Bitmap, so a Png with one odd pixel shows up
    // any write by a refused call.
    target.Graphic = TPicture::TGraphic::Png;
    target.Image.Width = target.Image.Height = 1;
    target.Image.Pixels = {0x12345678};

    const TPicClip buttons = Strip(TPicture::TGraphic::Bitmap, 50, 80, 1, 4);
    // Has a valid 1 x 4 grid but no picture, so cell (0, 0) is refused for the missing pixels and
    // not for its position.
    TPicClip unloaded;
    unloaded.Cols = 1;
    unloaded.Rows = 4;
    const struct {
        const char* what;
        const TPicClip& clip;
        int col, row;
    } cases[] = {
        {"row 4 of a 1 x 4 strip", buttons, 0, 4},
        {"negative index", buttons, 0, -1},
        {"strip whose file failed to load", unloaded, 0, 0},
    };
    for (const auto& c : cases) {
        TPicture t = target;
        EXPECT_FALSE(c.clip.GetCell(c.col, c.row, t)) << c.what;
        EXPECT_EQ(t.Graphic, TPicture::TGraphic::Png) << c.what;
        EXPECT_EQ(t.Image.Pixels, target.Image.Pixels) << c.what;
    }
}

TEST(PicClip, PngStripIsDrawnOverSilver)
{
    TPicClip clip = Strip(TPicture::TGraphic::Png, 3, 1, 3, 1);
    clip.Picture.Image.HasAlpha = true;
    clip.Picture.Image.Pixels = {0x00FF0000, 0x80FF0000, 0xFF0000FF}; // clear, half red, blue
    // Half red comes to 223.6 and 95.6, so the expected 0xE0 and 0x60 also require rounding;
    // truncation would give 0xDF and 0x5F.
    std::vector<uint32_t> cells;
    for (int i = 0; i < 3; ++i) {
        TPicture cell;
        ASSERT_TRUE(clip.GetCell(i, cell));
        // The silver is already blended in, so the cell is an opaque Bitmap although its strip is
        // a Png.
        EXPECT_EQ(cell.Graphic, TPicture::TGraphic::Bitmap);
        cells.push_back(cell.Image.Pixel(0, 0));
    }
    // Half red over silver: 255 * 128/255 + 192 * 127/255, 192 * 127/255, ...
    EXPECT_EQ(cells, (std::vector<uint32_t>{0xFFC0C0C0, 0xFFE06060, 0xFF0000FF}));
}

TEST(PicClip, MaskColourIsTransparentOnlyWhenMasked)
{
    TPicClip clip = Strip(TPicture::TGraphic::Bitmap, 2, 1, 1, 1);
    clip.Picture.Image.Pixels = {0xFFFFFFFF, 0xFF000000};
    struct {
        bool masked;
        // The mask has no alpha byte: 0xFFFFFF matches the stored 0xFFFFFFFF. A match clears only
        // the alpha and keeps the colour; nullopt matches nothing.
        std::optional<uint32_t> mask;
        TPixels expected;
    } cases[] = {
        {true, 0xFFFFFF, {0x00FFFFFF, 0xFF000000}},
        {true, 0x000000, {0xFFFFFFFF, 0x00000000}},
        {true, std::nullopt, {0xFFFFFFFF, 0xFF000000}},
        {false, 0xFFFFFF, {0xFFFFFFFF, 0xFF000000}},
    };
    for (const auto& c : cases) {
        clip.Masked = c.masked;
        clip.MaskColor = c.mask;
        TPicture cell;
        ASSERT_TRUE(clip.GetCell(0, cell));
        EXPECT_EQ(cell.Image.Pixels, c.expected);
    }
}

} // namespace
