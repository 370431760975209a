#pragma once

namespace dorvela {

// The next value of an animation's frame counter; the frame shown is the
// counter minus one. Below 1 or above cellCount it starts again at 1.
int nextAnimationFrame(int counter, int cellCount);

} // namespace dorvela
