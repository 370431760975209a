#include "toolkit/ScreenLayout.h"

#include <array>

namespace dorvela {

namespace {

// Tested from the top down; the first that fits the monitor wins.
//
// The three tiers above 1280x1024 are the 4:3 design at Scale 1.8, 2.4 and
// 3.6, each as high as a common 16:9 monitor (1920x1080, 2560x1440,
// 3840x2160). Font heights: the smaller tiers have the 800x600 heights (13
// and 16) times Scale, give or take a pixel. The larger tiers take
// round(13 x Scale) for the normal height and keep the 1280x1024 tier's
// ratio of large to normal (27 : 21) for the large one, round(normal x 27 / 21),
// so that the large text stays as much larger as on the tier below them.
//
// The reading height is the least the ticket screen draws its question,
// variants and explanation at: from 1024x768 up 18 pixels, at which the
// reading face's capitals are 13 pixels tall (at 17 pixels 12.3, at the
// explanation's 15 pixels of the design 10.9); on 800x600 the design's own
// sizes, the smallest 12, as the page has no room for more.
constexpr std::array<LayoutTier, LayoutTierCount> kTiers{{
    {800, 600, "FORM.A/", -13, -16, -12},
    {1024, 768, "FORM.B/", -17, -21, -18},
    {1200, 900, "FORM.C/", -19, -24, -18},
    {1280, 1024, "FORM.D/", -21, -27, -18},
    {1440, 1080, "FORM.E/", -23, -30, -18},
    {1920, 1440, "FORM.F/", -31, -40, -18},
    {2880, 2160, "FORM.G/", -47, -60, -18},
}};

} // namespace

std::span<const LayoutTier> layoutTiers()
{
    return kTiers;
}

bool detectScreenLayout(const QList<MonitorInfo>& monitors, ScreenLayout& layout)
{
    layout.designWidth = 0;
    layout.designHeight = 0;
    layout.designLeft = 0;
    layout.designTop = 0;
    layout.pictureFolder.clear();
    layout.layoutTier = 0;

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
    layout.monitorLeft = r.left();
    layout.monitorTop = r.top();
    layout.monitorWidth = r.width();
    layout.monitorHeight = r.height();

    for (int tier = int(kTiers.size()) - 1; tier >= 0; --tier) {
        const LayoutTier& t = kTiers[size_t(tier)];
        if (t.width > layout.monitorWidth || t.height > layout.monitorHeight)
            continue;
        layout.designWidth = t.width;
        layout.designHeight = t.height;
        // Integer division truncates toward zero, as the layout rules say.
        layout.designLeft = layout.monitorLeft + layout.monitorWidth / 2 - t.width / 2;
        layout.designTop = layout.monitorTop + layout.monitorHeight / 2 - t.height / 2;
        layout.pictureFolder = QString::fromLatin1(t.pictureFolder);
        layout.fontHeightNormal = t.fontHeightNormal;
        layout.fontHeightLarge = t.fontHeightLarge;
        layout.fontHeightReading = t.fontHeightReading;
        layout.layoutTier = uint8_t(tier);
        return true;
    }
    return false;
}

double scaleOf(const ScreenLayout& layout)
{
    return layout.designWidth / 800.0;
}

} // namespace dorvela
