#include "toolkit/AnimationFrame.h"

int NextAnimationFrame(int counter, int cellCount)
{
    ++counter;
    if (counter < 1 || counter > cellCount)
        counter = 1;
    return counter;
}
