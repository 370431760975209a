#pragma once

#include "toolkit/RgbaImage.h"

// The holder that a picture file is loaded into: no graphic at all, a
// decoded PNG image, or a bitmap (which may be empty, 0 x 0).
struct TPicture {
    enum class TGraphic { None, Png, Bitmap };

    TGraphic Graphic = TGraphic::None;
    TRgbaImage Image;

    bool HasGraphic() const { return Graphic != TGraphic::None; }
    void Clear()
    {
        Graphic = TGraphic::None;
        Image = {};
    }
};
