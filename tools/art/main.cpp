// art-render: renders the screen pictures, drawn as SVG on the 800x600
// design's pixel grid, to PNG files at the scale of one design resolution.
//
//   art-render --scale 1.28 --design-height 768 [--bleed-width 1366] [--bleed-height 800]
//              --out DIR a.svg b.svg ...
//
// Each a.svg becomes DIR/a.png. One run renders a whole tier, so that the
// build starts one process per tier rather than one per picture.
// --bleed-width and --bleed-height are the size in pixels of the screen the
// full-screen backgrounds (art:bleed) are made for; without them they are as
// wide as the design and as high as the design area.

#include "tools/art/SvgPicture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace dorvela;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: art-render --scale S --design-height H [--bleed-width W] [--bleed-height H] --out DIR picture.svg...\n");
    return 2;
}

// Leaves a file whose pixels are already these untouched, so that the build
// repacks only the pictures that really changed.
bool writeIfChanged(const QImage& image, const QString& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == png)
        return true;
    old.close();
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // Text in the pictures needs the font database, which needs a GUI
    // application; it never opens a window, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    double scale = 0;
    int designHeight = 0;
    int bleedWidth = 0;
    int bleedHeight = 0;
    QString outDir;
    QStringList inputs;
    const QLatin1String scaleOption("--scale"), heightOption("--design-height"),
        bleedOption("--bleed-width"), bleedHeightOption("--bleed-height"), outOption("--out");
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool option = a == scaleOption || a == heightOption || a == bleedOption || a == bleedHeightOption
                            || a == outOption;
        if (option && i + 1 < args.size()) {
            const QString value = args[++i];
            bool ok = true;
            if (a == scaleOption)
                scale = value.toDouble(&ok);
            else if (a == heightOption)
                designHeight = value.toInt(&ok);
            else if (a == bleedOption)
                bleedWidth = value.toInt(&ok);
            else if (a == bleedHeightOption)
                bleedHeight = value.toInt(&ok);
            else
                outDir = value;
            if (!ok)
                return usage();
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage();
        } else {
            inputs << a;
        }
    }
    if (scale <= 0 || scale > 8 || designHeight <= 0 || bleedWidth < 0 || bleedWidth > 16384 || bleedHeight < 0
        || bleedHeight > 16384 || outDir.isEmpty() || inputs.isEmpty())
        return usage();
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "art-render: cannot create %s\n", qPrintable(outDir));
        return 1;
    }

    int failures = 0;
    for (const QString& input : inputs) {
        QFile file(input);
        QString error;
        QImage image;
        if (!file.open(QIODevice::ReadOnly))
            error = file.errorString();
        else
            image = renderSvgPicture(file.readAll(), scale, designHeight, error, bleedWidth, bleedHeight);
        const QString output = QDir(outDir).filePath(QFileInfo(input).completeBaseName() + QStringLiteral(".png"));
        if (!image.isNull() && !writeIfChanged(image, output))
            error = QStringLiteral("cannot write ") + output;
        if (image.isNull() || !error.isEmpty()) {
            std::fprintf(stderr, "art-render: %s: %s\n", qPrintable(input), qPrintable(error));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
