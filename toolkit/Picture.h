#pragma once

#include "toolkit/RgbaImage.h"

namespace dorvela {

// The holder that a picture file is loaded into: no graphic at all, a
// decoded PNG image, or a bitmap (which may be empty, 0 x 0).
struct Picture {
    enum class Graphic { None, Png, Bitmap };

    Graphic graphic = Graphic::None;
    RgbaImage image;

    bool hasGraphic() const { return graphic != Graphic::None; }
    void clear()
    {
        graphic = Graphic::None;
        image = {};
    }
};

} // namespace dorvela
