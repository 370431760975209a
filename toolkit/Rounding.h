#pragma once

namespace dorvela {

// Design coordinates of the 800 by 600 layout become screen coordinates by
// multiplying with the layout's scale (its design width / 800) and rounding
// to the nearest integer, a half going to the even neighbour. Every screen
// uses these two helpers for it (Screen::scaled with its own layout's scale).

int roundHalfEven(double x);

// r(c x scale) for a design coordinate or font height c.
int scaled(double designValue, double scale);

} // namespace dorvela
