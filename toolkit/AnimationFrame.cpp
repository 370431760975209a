/*
 * Advances a one-based frame counter: with 4 cells, 4 becomes 1.
 */
#include "toolkit/AnimationFrame.h"

namespace dorvela {

int nextAnimationFrame(int counter, int cellCount)
{
    ++counter;
    if (counter < 1 || counter > cellCount)
        counter = 1;
    return counter;
}

} // namespace dorvela
