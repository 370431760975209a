#include "toolkit/Rounding.h"

#include <cmath>

namespace dorvela {

int roundHalfEven(double x)
{
    // nearbyint follows the current rounding mode, which is round-to-nearest,
    // ties-to-even unless someone changed it; do it explicitly instead.
    const double floor = std::floor(x);
    const double diff = x - floor;
    double result = floor;
    if (diff > 0.5)
        result = floor + 1.0;
    else if (diff == 0.5)
        result = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    return static_cast<int>(result);
}

int scaled(double designValue, double scale)
{
    return roundHalfEven(designValue * scale);
}

} // namespace dorvela
