#pragma once

#include <QTemporaryDir>

namespace dorvela {

// The folders a test program's settings, data, caches and runtime files go
// to: fresh ones in a temporary folder of its own, made before the first test
// and removed after the last, so that no two tests running side by side
// share a file and nothing of the user running them is read or written.
// The system-wide settings folder ($XDG_CONFIG_DIRS) is an empty one there,
// so that settings installed on the machine never change what a test sees;
// a test that needs its own sets the variable itself.
class TestFolders {
public:
    TestFolders();

private:
    QTemporaryDir root_;
};

} // namespace dorvela
