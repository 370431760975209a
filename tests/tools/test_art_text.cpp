// The texts drawn in the screen pictures: each stands out from what it is
// drawn on as the accessibility guidelines ask (a contrast of 4.5:1, 3:1 for
// large text), measured on the rendered picture, gradients and gloss bands
// included, and each is set in the print-form face a first-year pupil reads.

#include "tools/art/SvgPicture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace dorvela;

namespace {

// The relative luminance of an sRGB colour (WCAG 2.1).
double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int colourDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

const QRegularExpression& textElement()
{
    static const QRegularExpression re(QStringLiteral("<text\\b[^>]*>.*?</text>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}

struct DrawnText {
    QString words;
    double fontSize = 0; // in the 800x600 design's pixels; 0 where the element does not say
    bool bold = false;
    bool decoration = false; // a shadow or halo drawn translucent behind a text
    bool inactive = false;   // the caption of a greyed button, which the guidelines exempt
};

DrawnText describe(const QString& element)
{
    DrawnText t;
    t.words = element;
    t.words.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    t.words = t.words.simplified();
    const QString start = element.left(element.indexOf(QLatin1Char('>')));
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("font-size=\"([0-9.]+)\"")).match(start);
    if (size.hasMatch())
        t.fontSize = size.captured(1).toDouble();
    t.bold = start.contains(QStringLiteral("font-weight=\"bold\""));
    t.decoration = start.contains(QStringLiteral(" opacity=\""));
    t.inactive = start.contains(QStringLiteral("class=\"inactive\""));
    return t;
}

QImage render(const QString& svg)
{
    QString error;
    QImage image = renderSvgPicture(svg.toUtf8(), 2.0, 1200, error);
    EXPECT_FALSE(image.isNull()) << error.toStdString();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The lowest contrast between a text's own colour and the ground under it:
// the text's colour is the one most of its changed pixels take, and each
// changed pixel of that colour is compared with the same pixel drawn without
// any text.
// NaN when the text changes no pixel.
double lowestContrast(const QImage& ground, const QImage& drawn)
{
    std::map<QRgb, int> colours;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb d = drawn.pixel(x, y);
            if (qAlpha(d) == 255 && colourDistance(d, ground.pixel(x, y)) > 48)
                ++colours[d & 0xFFFFFFu];
        }
    }
    if (colours.empty())
        return std::nan("");
    const QRgb own = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                         return a.second < b.second;
                     })->first | 0xFF000000u;
    double lowest = 1e9;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb d = drawn.pixel(x, y), g = ground.pixel(x, y);
            if (d != g && colourDistance(d, own) <= 2 && qAlpha(g) == 255)
                lowest = std::min(lowest, contrast(own, g));
        }
    }
    return lowest;
}

// What a picture with a transparent ground stands on at the screen: the logo
// screen's white, the ticket's upper panel.
QRgb screenGround(const QString& file)
{
    if (file == QLatin1String("LOGO.svg"))
        return qRgb(255, 255, 255);
    if (file == QLatin1String("TASK.svg"))
        return qRgb(58, 103, 138);
    return 0;
}

// The picture laid on the colour it stands on, where it has one.
QImage onGround(QImage image, QRgb ground)
{
    if (ground == 0)
        return image;
    QImage laid(image.size(), QImage::Format_ARGB32);
    laid.fill(ground);
    QPainter(&laid).drawImage(0, 0, image);
    return laid;
}

QStringList artFiles()
{
    const QString folder = QString::fromLocal8Bit(qgetenv("DORVELA_SOURCE_DIR")) + QStringLiteral("/assets/art/");
    QStringList files;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        files << folder + name;
    return files;
}

QString readAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(ArtText, EveryTextStandsOutFromItsGround)
{
    const QStringList files = artFiles();
    ASSERT_FALSE(files.isEmpty());
    int measured = 0;
    for (const QString& path : files) {
        const QString svg = readAll(path);
        QList<QRegularExpressionMatch> texts;
        for (const QRegularExpressionMatch& m : textElement().globalMatch(svg))
            texts << m;
        if (texts.isEmpty())
            continue;
        const auto without = [&](qsizetype kept) {
            QString s = svg;
            for (qsizetype i = texts.size() - 1; i >= 0; --i) {
                if (i != kept)
                    s.replace(texts[i].capturedStart(), texts[i].capturedLength(), QString());
            }
            return s;
        };
        const QRgb under = screenGround(QDir(path).dirName());
        const QImage ground = onGround(render(without(-1)), under);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const DrawnText text = describe(texts[i].captured());
            if (text.decoration || text.inactive)
                continue;
            const double lowest = lowestContrast(ground, onGround(render(without(i)), under));
            const QString name = QDir(path).dirName() + QStringLiteral(": \"") + text.words + QLatin1Char('"');
            ASSERT_FALSE(std::isnan(lowest)) << name.toStdString() << " draws nothing";
            // Large text: 18.66 px bold or 24 px, as the guidelines count it
            // (at the smallest screen, where the pictures are drawn 1:1).
            const bool large = text.fontSize >= 24 || (text.bold && text.fontSize >= 18.66);
            const double needed = large ? 3.0 : 4.5;
            EXPECT_GE(lowest, needed) << name.toStdString() << ": " << lowest << ":1 against its ground";
            std::printf("%-60s %5.2f:1 (needs %.1f)\n", qPrintable(name), lowest, needed);
            ++measured;
        }
    }
    EXPECT_GT(measured, 0);
}

// Comfortaa's т, и, д, л and ш read as m, u, Δ, Λ and ɯ to a child who has
// just learnt the print forms: the pictures' texts are set in Andika.
TEST(ArtText, EveryTextIsSetInThePrintFace)
{
    for (const QString& path : artFiles()) {
        const QString svg = readAll(path);
        for (const QRegularExpressionMatch& m : textElement().globalMatch(svg)) {
            const QString start = m.captured().left(m.captured().indexOf(QLatin1Char('>')));
            const QRegularExpressionMatch family =
                QRegularExpression(QStringLiteral("font-family=\"([^\"]*)\"")).match(start);
            if (family.hasMatch()) {
                EXPECT_EQ(family.captured(1), QStringLiteral("Andika")) << QDir(path).dirName().toStdString();
            }
        }
        EXPECT_FALSE(svg.contains(QStringLiteral("Comfortaa"))) << QDir(path).dirName().toStdString();
    }
}
