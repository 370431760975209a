#pragma once

#include "toolkit/Rounding.h"
#include "toolkit/ScreenLayout.h"

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace dorvela {

// The monitor and the application folder the screens of a test are laid
// out for and load their pictures from; FakeScreenHost hands them to the
// screens as the main window does in the program.
inline ScreenLayout testLayout;
inline QString testAppFolder;

// Lays the screens out for a single primary monitor of this size.
inline void useMonitor(int w, int h)
{
    ASSERT_TRUE(detectScreenLayout({{QRect(0, 0, w, h), true}}, testLayout));
}

// A design coordinate at the test layout's scale, as the screens place it.
inline int scaled(double designValue)
{
    return scaled(designValue, scaleOf(testLayout));
}

// The build tree, which is a runnable application folder with every picture.
inline QString builtAppFolder()
{
    return qEnvironmentVariable("DORVELA_APP_DIR") + QLatin1Char('/');
}

} // namespace dorvela
