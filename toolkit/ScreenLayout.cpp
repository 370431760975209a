#include "toolkit/ScreenLayout.h"

#include <array>

TScreenLayout ScreenLayout;
double Scale = 1.0;

namespace {

struct Tier {
    int width;
    int height;
    const char* folder;
    int fontNormal;
    int fontLarge;
};

// Tested from the top down; the first that fits the monitor wins.
constexpr std::array<Tier, 4> kTiers{{
    {800, 600, "FORM.A/", -13, -16},
    {1024, 768, "FORM.B/", -17, -21},
    {1200, 900, "FORM.C/", -19, -24},
    {1280, 1024, "FORM.D/", -21, -27},
}};

} // namespace

bool DetectScreenLayout(const QList<MonitorInfo>& monitors, TScreenLayout& layout)
{
    layout.DesignWidth = 0;
    layout.DesignHeight = 0;
    layout.DesignLeft = 0;
    layout.DesignTop = 0;
    layout.PictureFolder.clear();
    layout.LayoutTier = 0;

    if (monitors.isEmpty())
        return false;
    qsizetype chosen = 0;
    if (monitors.size() > 1) {
        for (qsizetype i = 0; i < monitors.size(); ++i) {
            if (monitors[i].primary) {
                chosen = i;
                break;
            }
        }
    }
    const QRect r = monitors[chosen].rect;
    layout.MonitorLeft = r.left();
    layout.MonitorTop = r.top();
    layout.MonitorWidth = r.width();
    layout.MonitorHeight = r.height();

    for (int tier = int(kTiers.size()) - 1; tier >= 0; --tier) {
        const Tier& t = kTiers[size_t(tier)];
        if (t.width > layout.MonitorWidth || t.height > layout.MonitorHeight)
            continue;
        layout.DesignWidth = t.width;
        layout.DesignHeight = t.height;
        // Integer division truncates toward zero, as the layout rules say.
        layout.DesignLeft = layout.MonitorLeft + layout.MonitorWidth / 2 - t.width / 2;
        layout.DesignTop = layout.MonitorTop + layout.MonitorHeight / 2 - t.height / 2;
        layout.PictureFolder = QString::fromLatin1(t.folder);
        layout.FontHeightNormal = t.fontNormal;
        layout.FontHeightLarge = t.fontLarge;
        layout.LayoutTier = uint8_t(tier);
        return true;
    }
    return false;
}

double ScaleOf(const TScreenLayout& layout)
{
    return layout.DesignWidth / 800.0;
}
