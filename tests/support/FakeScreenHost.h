#pragma once

#include "toolkit/Screen.h"
#include "support/ScreenSetup.h"
#include "toolkit/ScreenHost.h"

#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace dorvela {

// Stands in for the main window: records what a screen asks of it. Pages of
// other screens are distinct addresses that are never dereferenced.
class FakeScreenHost : public ScreenHost {
public:
    void showError(const QString& message, bool close) override { errors.push_back({message, close}); }
    void showPage(QWidget* page) override { shown.push_back(page); }
    QWidget* screenPage(ScreenId screen) const override { return pageOf(screen); }
    void centreCursor() override { ++centred; }
    void closeMainWindow() override { ++closed; }
    // Keys and clicks are dropped while a signal sounds.
    bool takesInput() const override { return !signalPlaying; }
    PicturePrefetch* picturePrefetch() const override { return prefetch; }
    const ScreenLayout& layout() const override { return testLayout; }
    QString appFolder() const override { return testAppFolder; }

    static QWidget* pageOf(ScreenId screen) { return reinterpret_cast<QWidget*>(0x10 + size_t(screen)); }

    std::vector<std::pair<QString, bool>> errors; // message, close flag
    std::vector<QWidget*> shown;
    int centred = 0;
    int closed = 0;
    bool signalPlaying = false;
    PicturePrefetch* prefetch = nullptr; // none: every picture is read as it is loaded
};

// The file names the "Ошибка чтения файла" reports end with, without ".BPF",
// for reports that leave the program running.
inline std::vector<QString> reportedFaces(const std::vector<std::pair<QString, bool>>& errors)
{
    std::vector<QString> faces;
    for (const auto& [message, close] : errors) {
        EXPECT_TRUE(message.startsWith(QStringLiteral("Ошибка чтения файла: "))) << message.toStdString();
        EXPECT_FALSE(close) << message.toStdString();
        faces.push_back(message.section(QLatin1Char(' '), -1).remove(QStringLiteral(".BPF")));
    }
    return faces;
}

} // namespace dorvela
