#pragma once

#include <QString>
#include <QRect>
#include <QList>
#include <cstdint>
#include <span>

namespace dorvela {

// The primary monitor, the chosen design resolution tier and its derived
// values. Filled once at start and read by every screen.
struct ScreenLayout {
    int32_t monitorWidth = 0;
    int32_t monitorHeight = 0;
    int32_t monitorLeft = 0;
    int32_t monitorTop = 0;
    int32_t designWidth = 0;
    int32_t designHeight = 0;
    int32_t designLeft = 0;
    int32_t designTop = 0;
    int32_t fontHeightNormal = 0; // negative: character height in pixels
    int32_t fontHeightLarge = 0;
    // The least height (negative, as above) of a text a child reads on the
    // ticket screen: its question, variants and explanation.
    int32_t fontHeightReading = 0;
    QString pictureFolder;        // "FORM.A/" .. "FORM.G/"
    uint8_t layoutTier = 0;       // 0 for 800x600 .. 6 for 2880x2160

    // The design rectangle's corner inside the main window, which covers the
    // monitor: the screens place their controls from here, wherever the
    // monitor lies in the virtual desktop.
    int32_t designX() const { return designLeft - monitorLeft; }
    int32_t designY() const { return designTop - monitorTop; }
};

// One design resolution tier: its design size, which is also the smallest
// monitor it is chosen for, its picture folder, its two font heights and
// the least height of a reading text.
struct LayoutTier {
    int32_t width;
    int32_t height;
    const char* pictureFolder; // with the trailing separator
    int32_t fontHeightNormal;
    int32_t fontHeightLarge;
    int32_t fontHeightReading;
};

// How many design resolution tiers there are: 0 (800x600) to 6 (2880x2160),
// each with its picture folder FORM.A/ to FORM.G/.
inline constexpr int LayoutTierCount = 7;

// Every tier, indexed by LayoutTier (smallest first).
std::span<const LayoutTier> layoutTiers();

// One monitor as the windowing system reports it.
struct MonitorInfo {
    QRect rect;
    bool primary = false;
};

// Fills layout from the reported monitors: index 0 unless there are several,
// then the first one marked primary. The largest tier whose design size fits
// that monitor is chosen. False when the monitor is below 800 by 600; the
// design fields are then cleared.
bool detectScreenLayout(const QList<MonitorInfo>& monitors, ScreenLayout& layout);

// designWidth / 800.
double scaleOf(const ScreenLayout& layout);

} // namespace dorvela
