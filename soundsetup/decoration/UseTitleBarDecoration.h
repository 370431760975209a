#pragma once

namespace dorvela {

// On Wayland, has Qt frame the windows with soundsetup's own decoration
// (the plugin in the application folder's plugins/) wherever the compositor
// leaves the frame to the client. Call after the application object exists
// and before the first window shows. A decoration the user chose with
// QT_WAYLAND_DECORATION stays.
void useTitleBarDecoration();

} // namespace dorvela
