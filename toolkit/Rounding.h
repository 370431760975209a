#pragma once

namespace dorvela {

// Design coordinates of the 800 by 600 layout become screen coordinates by
// multiplying with Scale and rounding to the nearest integer, a half going
// to the even neighbour. Every screen uses these two helpers for it.

int roundHalfEven(double x);

// r(c x Scale) for a design coordinate or font height c.
int scaled(double designValue);

} // namespace dorvela
