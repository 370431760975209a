#pragma once

#include "toolkit/Picture.h"

#include <cstdint>
#include <optional>

// A picture strip: one picture cut into Cols x Rows equal cells. The cell at
// column c and row r has the index c + r * Cols.
class TPicClip {
public:
    TPicture Picture;
    int32_t Cols = 1;
    int32_t Rows = 1;
    // Cells are transparent on MaskColor (0xRRGGBB) when Masked is set and
    // there is a mask colour; opaque otherwise.
    bool Masked = true;
    std::optional<uint32_t> MaskColor = 0xFFFFFF;

    // The size of one cell: the picture's size divided by the grid.
    int32_t Width() const;
    int32_t Height() const;

    // Copies the cell with this index into cell as a bitmap. A bitmap strip
    // gives the cell's pixels; a PNG strip is drawn over silver (#C0C0C0).
    // False, with cell unchanged, for an index outside 0 to Cols * Rows - 1
    // or a strip without a picture.
    bool GetCell(int32_t index, TPicture& cell) const;
    bool GetCell(int32_t col, int32_t row, TPicture& cell) const { return GetCell(col + row * Cols, cell); }
};
