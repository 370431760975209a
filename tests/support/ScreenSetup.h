#pragma once

#include "toolkit/Rounding.h"
#include "toolkit/ScreenLayout.h"

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

// Lays the screens out for a single primary monitor of this size.
inline void UseMonitor(int w, int h)
{
    ASSERT_TRUE(DetectScreenLayout({{QRect(0, 0, w, h), true}}, ScreenLayout));
    Scale = ScaleOf(ScreenLayout);
}

// The build tree, which is a runnable application folder with every picture.
inline QString BuiltAppFolder()
{
    return qEnvironmentVariable("DORVELA_APP_DIR") + QLatin1Char('/');
}
