#pragma once

#include "toolkit/Rounding.h"
#include "toolkit/ScreenLayout.h"

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace dorvela {

// Lays the screens out for a single primary monitor of this size.
inline void useMonitor(int w, int h)
{
    ASSERT_TRUE(detectScreenLayout({{QRect(0, 0, w, h), true}}, screenLayout));
    scale = scaleOf(screenLayout);
}

// The build tree, which is a runnable application folder with every picture.
inline QString builtAppFolder()
{
    return qEnvironmentVariable("DORVELA_APP_DIR") + QLatin1Char('/');
}

} // namespace dorvela
