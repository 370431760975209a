#pragma once

namespace dorvela {

// Keeps the screen saver and display power saving off while the quiz runs,
// through the desktop's screen-saver service. Silent when there is none.
void suspendPowerSaving();
void restorePowerSaving();

} // namespace dorvela
