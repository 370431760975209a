#pragma once

#include "toolkit/Picture.h"

#include <cstdint>
#include <optional>

namespace dorvela {

// A picture strip: one picture cut into Cols x Rows equal cells. The cell at
// column c and row r has the index c + r * Cols.
class PictureStrip {
public:
    Picture picture;
    int32_t cols = 1;
    int32_t rows = 1;
    // Cells are transparent on maskColor (0xRRGGBB) when Masked is set and
    // there is a mask colour; opaque otherwise.
    bool masked = true;
    std::optional<uint32_t> maskColor = 0xFFFFFF;

    // The size of one cell: the picture's size divided by the grid.
    int32_t width() const;
    int32_t height() const;

    // Copies the cell with this index into cell as a bitmap. A bitmap strip
    // gives the cell's pixels; a PNG strip is drawn over silver (#C0C0C0).
    // False, with cell unchanged, for an index outside 0 to Cols * Rows - 1
    // or a strip without a picture.
    bool getCell(int32_t index, Picture& cell) const;
    bool getCell(int32_t col, int32_t row, Picture& cell) const { return getCell(col + row * cols, cell); }
};

} // namespace dorvela
