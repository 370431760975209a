#pragma once

#include "support/ScreenSetup.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace dorvela {

// What a page shows on the test's monitor, as a small picture: the page's
// controls drawn at the monitor's size on the main window's black, then
// halved each way with averaging, so that the reference pictures kept
// beside the tests stay small.
inline QImage pageImage(QWidget* page)
{
    page->resize(testLayout.monitorWidth, testLayout.monitorHeight);
    QImage image(page->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    page->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The pixels of two pictures of one size that a user would tell apart: a
// channel more than 48 of 255 away.
inline int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            const int d = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                    std::abs(p.blue() - q.blue())});
            count += d > 48;
        }
    }
    return count;
}

// Compares what page shows with the reference picture name (a PNG under
// tests/, e.g. "shell/reference/logo-800x600.png"). The pages draw the same
// pictures and fonts on every run, so the reference is matched all but
// exactly: at most one pixel in 5000 may differ, which leaves room for a
// font's edge drawn by another FreeType but not for a control that moved,
// grew or went (a control 10 pixels off changes whole rows and columns of
// its edges, hundreds of pixels even for the smallest). With
// DORVELA_WRITE_REFERENCES set the picture is written as the reference
// instead. A mismatch leaves the page's picture beside the test's folders
// for a look.
inline ::testing::AssertionResult looksLike(QWidget* page, const QString& name)
{
    const QImage shown = pageImage(page);
    const QString path = qEnvironmentVariable("DORVELA_SOURCE_DIR") + QStringLiteral("/tests/") + name;
    if (qEnvironmentVariableIsSet("DORVELA_WRITE_REFERENCES")) {
        QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
        if (!shown.save(path))
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    const QImage reference = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (reference.isNull())
        return ::testing::AssertionFailure() << "no reference picture " << path.toStdString();
    const QString seen = QDir::temp().filePath(name.section(QLatin1Char('/'), -1));
    if (reference.size() != shown.size()) {
        shown.save(seen);
        return ::testing::AssertionFailure() << name.toStdString() << ": the page is " << shown.width() << "x"
                                             << shown.height() << ", the reference " << reference.width() << "x"
                                             << reference.height();
    }
    const int differing = differingPixels(shown, reference);
    const int allowed = shown.width() * shown.height() / 5000;
    if (differing <= allowed)
        return ::testing::AssertionSuccess();
    shown.save(seen);
    return ::testing::AssertionFailure() << name.toStdString() << ": " << differing << " pixels differ (at most "
                                         << allowed << "); the page as shown: " << seen.toStdString();
}

} // namespace dorvela
