#pragma once

#include <QString>
#include <QRect>
#include <QList>
#include <cstdint>
#include <span>

// The primary monitor, the chosen design resolution tier and its derived
// values. Filled once at start and read by every screen.
struct TScreenLayout {
    int32_t MonitorWidth = 0;
    int32_t MonitorHeight = 0;
    int32_t MonitorLeft = 0;
    int32_t MonitorTop = 0;
    int32_t DesignWidth = 0;
    int32_t DesignHeight = 0;
    int32_t DesignLeft = 0;
    int32_t DesignTop = 0;
    int32_t FontHeightNormal = 0; // negative: character height in pixels
    int32_t FontHeightLarge = 0;
    QString PictureFolder;        // "FORM.A/" .. "FORM.G/"
    uint8_t LayoutTier = 0;       // 0 for 800x600 .. 6 for 2880x2160

    // The design rectangle's corner inside the main window, which covers the
    // monitor: the screens place their controls from here, wherever the
    // monitor lies in the virtual desktop.
    int32_t DesignX() const { return DesignLeft - MonitorLeft; }
    int32_t DesignY() const { return DesignTop - MonitorTop; }
};

// One design resolution tier: its design size, which is also the smallest
// monitor it is chosen for, its picture folder and its two font heights.
struct TLayoutTier {
    int32_t Width;
    int32_t Height;
    const char* PictureFolder; // with the trailing separator
    int32_t FontHeightNormal;
    int32_t FontHeightLarge;
};

// Every tier, indexed by LayoutTier (smallest first).
std::span<const TLayoutTier> LayoutTiers();

// One monitor as the windowing system reports it.
struct MonitorInfo {
    QRect rect;
    bool primary = false;
};

extern TScreenLayout ScreenLayout;
extern double Scale; // DesignWidth / 800

// Fills layout from the reported monitors: index 0 unless there are several,
// then the first one marked primary. The largest tier whose design size fits
// that monitor is chosen. False when the monitor is below 800 by 600; the
// design fields are then cleared.
bool DetectScreenLayout(const QList<MonitorInfo>& monitors, TScreenLayout& layout);

// DesignWidth / 800.
double ScaleOf(const TScreenLayout& layout);
