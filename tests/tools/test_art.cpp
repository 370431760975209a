// The art renderer and the art itself: the renderer's options and pixel
// grid, and, for each design resolution, that every picture fits the place
// the screens compute for it.

#include "tools/art/SvgPicture.h"
#include "quiz/TicketPictureSizes.h"
#include "toolkit/PictureFormat.h"
#include "toolkit/Rounding.h"
#include "toolkit/ScrambledPicture.h"
#include "toolkit/ScreenLayout.h"

#include <QFile>
#include <QImage>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMap>
#include <QRect>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace dorvela;

namespace {

QByteArray svgDocument(const QString& rootAttributes, const QString& body = {})
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:art=\"urn:dorvela:art\" %1>%2</svg>")
        .arg(rootAttributes, body)
        .toUtf8();
}

QImage renderSvg(const QByteArray& svg, double scale, int designHeight, int bleedWidth = 0, int bleedHeight = 0)
{
    QString error;
    QImage image = renderSvgPicture(svg, scale, designHeight, error, bleedWidth, bleedHeight);
    EXPECT_FALSE(image.isNull()) << error.toStdString();
    return image;
}

} // namespace

TEST(ArtRenderer, ReadsOrRejectsTheRootOptions)
{
    struct Case {
        const char* attributes;
        bool ok;
    };
    const Case cases[] = {
        {R"(viewBox="0 0 40 20")", true},
        {R"(viewBox="0 0 480 160" art:grid="12x4" art:matte="#24496C" art:key="#FFFFFF")", true},
        {R"(viewBox="0 0 800 600" art:bleed="centre")", true},
        {R"(width="40" height="20")", false},                          // no viewBox
        {R"(viewBox="0 0 40 x")", false},
        {R"(viewBox="0 0 0 20")", false},
        {R"(viewBox="0 0 40 20" art:grid="12")", false},
        {R"(viewBox="0 0 40 20" art:grid="0x4")", false},
        {R"(viewBox="0 0 40 20" art:bleed="top")", false},
        {R"(viewBox="0 0 40 20" art:matte="red")", false},
        {R"(viewBox="0 0 40 20" art:key="#FFFFFF")", false},           // a key needs a matte
        {R"(viewBox="0 0 40 20" art:grid="2x1" art:bleed="bottom")", false},
        {R"(viewBox="0 0 40 20" art:shadow="1")", false},              // unknown option
    };
    for (const Case& c : cases) {
        SvgPicture picture;
        QString error;
        EXPECT_EQ(readSvgPicture(svgDocument(c.attributes), picture, error), c.ok) << c.attributes;
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty()) << c.attributes;
        }
    }
}

TEST(ArtRenderer, StripCellsLieOnWholePixelsAtEveryScale)
{
    // 3 x 2 cells of 25 x 10, each one flat colour: at 1.28 a cell is 32 x 13
    // (12.8 rounded), so the strip is 96 x 26 rather than round(75 x 1.28) by
    // round(20 x 1.28), and no cell bleeds into its neighbour.
    const char* colours[6] = {"#FF0000", "#00FF00", "#0000FF", "#FFFF00", "#00FFFF", "#FF00FF"};
    QString body;
    for (int i = 0; i < 6; ++i)
        body += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"25\" height=\"10\" fill=\"%3\"/>")
                    .arg(i % 3 * 25).arg(i / 3 * 10).arg(colours[i]);
    const QByteArray svg = svgDocument(R"(viewBox="0 0 75 20" art:grid="3x2")", body);
    for (double scale : {1.0, 1.28, 1.5, 1.6}) {
        const QImage image = renderSvg(svg, scale, 600);
        const int cw = roundHalfEven(25 * scale), ch = roundHalfEven(10 * scale);
        ASSERT_EQ(image.size(), QSize(3 * cw, 2 * ch)) << scale;
        for (int i = 0; i < 6; ++i) {
            const QColor want(colours[i]);
            const int left = i % 3 * cw, top = i / 3 * ch;
            for (QPoint p : {QPoint(left, top), QPoint(left + cw - 1, top + ch - 1)})
                EXPECT_EQ(QColor(image.pixel(p)), want) << "scale " << scale << " cell " << i;
        }
    }
}

TEST(ArtRenderer, BleedFillsTheTallestDesignArea)
{
    // Red above the design, green inside, blue below it.
    const QString body = QStringLiteral(
        "<rect x=\"0\" y=\"-100\" width=\"800\" height=\"100\" fill=\"#FF0000\"/>"
        "<rect x=\"0\" y=\"0\" width=\"800\" height=\"600\" fill=\"#00FF00\"/>"
        "<rect x=\"0\" y=\"600\" width=\"800\" height=\"100\" fill=\"#0000FF\"/>");
    const QImage bottom = renderSvg(svgDocument(R"(viewBox="0 0 800 600" art:bleed="bottom")", body), 1.6, 1024);
    ASSERT_EQ(bottom.size(), QSize(1280, 1024));
    EXPECT_EQ(QColor(bottom.pixel(10, 0)), QColor("#00FF00"));
    EXPECT_EQ(QColor(bottom.pixel(10, 1023)), QColor("#0000FF"));

    const QImage centre = renderSvg(svgDocument(R"(viewBox="0 0 800 600" art:bleed="centre")", body), 1.6, 1024);
    ASSERT_EQ(centre.size(), QSize(1280, 1024));
    EXPECT_EQ(QColor(centre.pixel(10, 0)), QColor("#FF0000"));
    EXPECT_EQ(QColor(centre.pixel(10, 512)), QColor("#00FF00"));
    EXPECT_EQ(QColor(centre.pixel(10, 1023)), QColor("#0000FF"));

    // Where the design area is 600 x scale high nothing is added.
    EXPECT_EQ(renderSvg(svgDocument(R"(viewBox="0 0 800 600" art:bleed="centre")", body), 1.28, 768).size(), QSize(1024, 768));
}

TEST(ArtRenderer, BleedWidensToTheScreenEvenlyOnBothSides)
{
    // Red left of the design, green inside, blue right of it.
    const QString body = QStringLiteral(
        "<rect x=\"-200\" y=\"0\" width=\"200\" height=\"600\" fill=\"#FF0000\"/>"
        "<rect x=\"0\" y=\"0\" width=\"800\" height=\"600\" fill=\"#00FF00\"/>"
        "<rect x=\"800\" y=\"0\" width=\"200\" height=\"600\" fill=\"#0000FF\"/>");
    const QColor red(0xFF, 0, 0), green(0, 0xFF, 0), blue(0, 0, 0xFF);
    for (const char* bleed : {"bottom", "centre"}) {
        const QByteArray svg = svgDocument(QStringLiteral("viewBox=\"0 0 800 600\" art:bleed=\"%1\"").arg(QLatin1String(bleed)), body);
        // A 1440x1080 design on a 1920x1080 screen: 240 pixels each side.
        const QImage wide = renderSvg(svg, 1.8, 1080, 1920);
        ASSERT_EQ(wide.size(), QSize(1920, 1080)) << bleed;
        for (int y : {0, 540, 1079}) {
            EXPECT_EQ(QColor(wide.pixel(0, y)), red) << bleed;
            EXPECT_EQ(QColor(wide.pixel(239, y)), red) << bleed;
            EXPECT_EQ(QColor(wide.pixel(240, y)), green) << bleed;
            EXPECT_EQ(QColor(wide.pixel(1679, y)), green) << bleed;
            EXPECT_EQ(QColor(wide.pixel(1680, y)), blue) << bleed;
            EXPECT_EQ(QColor(wide.pixel(1919, y)), blue) << bleed;
        }
        // A screen as wide as the design leaves the picture exactly as it was.
        EXPECT_EQ(renderSvg(svg, 1.28, 768, 1024), renderSvg(svg, 1.28, 768)) << bleed;
        EXPECT_EQ(renderSvg(svg, 1.6, 1024, 1280), renderSvg(svg, 1.6, 1024)) << bleed;
    }
    // Only full-screen backgrounds grow.
    EXPECT_EQ(renderSvg(svgDocument(QStringLiteral("viewBox=\"0 0 800 600\""), body), 1.8, 1080, 1920).size(), QSize(1440, 1080));
}

TEST(ArtRenderer, BleedGrowsToATallerScreenEvenlyAtTopAndBottom)
{
    // Red above the design, green inside, blue below it.
    const QString body = QStringLiteral(
        "<rect x=\"0\" y=\"-100\" width=\"800\" height=\"100\" fill=\"#FF0000\"/>"
        "<rect x=\"0\" y=\"0\" width=\"800\" height=\"600\" fill=\"#00FF00\"/>"
        "<rect x=\"0\" y=\"600\" width=\"800\" height=\"100\" fill=\"#0000FF\"/>");
    const QColor red(0xFF, 0, 0), green(0, 0xFF, 0), blue(0, 0, 0xFF);
    // firstGreen and firstBlue: the first row of the design and of what lies
    // below it. At 1280x1024 the design area itself is taller than the design.
    const struct {
        const char* bleed;
        double scale;
        int designHeight, screenHeight, firstGreen, firstBlue;
    } cases[] = {
        {"bottom", 1.8, 1080, 1200, 60, 1140},  // 1440x1080 on 1920x1200: 60 rows each side
        {"centre", 1.8, 1080, 1200, 60, 1140},
        {"bottom", 2.4, 1440, 1600, 80, 1520},  // 1920x1440 on 2560x1600
        {"bottom", 1.6, 1024, 1050, 13, 973},   // 960 rows of design, 64 of road below, then 13 more
        {"centre", 1.6, 1024, 1050, 45, 1005},  // 32 + 13 each side
        {"bottom", 1.28, 768, 800, 16, 784},
    };
    for (const auto& c : cases) {
        const QByteArray svg = svgDocument(QStringLiteral("viewBox=\"0 0 800 600\" art:bleed=\"%1\"").arg(QLatin1String(c.bleed)), body);
        const QImage tall = renderSvg(svg, c.scale, c.designHeight, 0, c.screenHeight);
        const int width = roundHalfEven(800 * c.scale);
        ASSERT_EQ(tall.size(), QSize(width, c.screenHeight)) << c.bleed << " " << c.screenHeight;
        for (int x : {0, width / 2, width - 1}) {
            EXPECT_EQ(QColor(tall.pixel(x, 0)), red) << c.bleed << " " << c.screenHeight;
            EXPECT_EQ(QColor(tall.pixel(x, c.firstGreen - 1)), red) << c.bleed << " " << c.screenHeight;
            EXPECT_EQ(QColor(tall.pixel(x, c.firstGreen)), green) << c.bleed << " " << c.screenHeight;
            EXPECT_EQ(QColor(tall.pixel(x, c.firstBlue - 1)), green) << c.bleed << " " << c.screenHeight;
            EXPECT_EQ(QColor(tall.pixel(x, c.firstBlue)), blue) << c.bleed << " " << c.screenHeight;
            EXPECT_EQ(QColor(tall.pixel(x, c.screenHeight - 1)), blue) << c.bleed << " " << c.screenHeight;
        }
        // A screen as high as the design area leaves the picture as it was.
        EXPECT_EQ(renderSvg(svg, c.scale, c.designHeight, 0, c.designHeight), renderSvg(svg, c.scale, c.designHeight))
            << c.bleed;
    }
    // Both at once: a 16:10 screen wider and taller than the design.
    const QByteArray centre = svgDocument(R"(viewBox="0 0 800 600" art:bleed="centre")", body);
    EXPECT_EQ(renderSvg(centre, 1.28, 768, 1366, 800).size(), QSize(1366, 800));
    // Only full-screen backgrounds grow.
    EXPECT_EQ(renderSvg(svgDocument(QStringLiteral("viewBox=\"0 0 800 600\""), body), 1.8, 1080, 1920, 1200).size(),
              QSize(1440, 1080));
}

TEST(ArtRenderer, MatteMakesAnOpaquePictureAndKeyMarksWhatIsLeftEmpty)
{
    const QString body = QStringLiteral("<circle cx=\"20\" cy=\"20\" r=\"15\" fill=\"#3DB37B\"/>");
    const QImage keyed = renderSvg(svgDocument(R"(viewBox="0 0 40 40" art:matte="#24496C" art:key="#FFFFFF")", body), 1.0, 600);
    EXPECT_FALSE(keyed.hasAlphaChannel());
    EXPECT_EQ(QColor(keyed.pixel(0, 0)), QColor("#FFFFFF"));
    EXPECT_EQ(QColor(keyed.pixel(20, 20)), QColor("#3DB37B"));
    // A smoothed edge pixel lies between the fill and the matte, never white.
    for (int x = 0; x < 40; ++x) {
        const QRgb p = keyed.pixel(x, 20);
        if (p != qRgb(255, 255, 255)) {
            EXPECT_LT(qRed(p), 0x80) << x;
        }
    }
    const QImage matted = renderSvg(svgDocument(R"(viewBox="0 0 40 40" art:matte="#24496C")", body), 1.0, 600);
    EXPECT_EQ(QColor(matted.pixel(0, 0)), QColor("#24496C"));

    const QImage plain = renderSvg(svgDocument(R"(viewBox="0 0 40 40")", body), 1.0, 600);
    EXPECT_TRUE(plain.hasAlphaChannel());
    EXPECT_EQ(qAlpha(plain.pixel(0, 0)), 0);
}

// ---- the art against the screens' layout -------------------------------

namespace {

// The design resolutions as the art's build renders them; screenWidth and
// screenHeight are the size the full-screen backgrounds are drawn for: the
// widest common screen each tier is chosen for (1366x768, 1600x900,
// 1680x1050, then 16:9) and the tallest (1280x800, 1440x900, 1680x1050,
// then 16:10).
struct Tier {
    char folder;
    double scale;
    int width, height, fontNormal, screenWidth, screenHeight;
};
const Tier Tiers[] = {{'A', 1.0, 800, 600, -13, 800, 600},       {'B', 1.28, 1024, 768, -17, 1366, 800},
                      {'C', 1.5, 1200, 900, -19, 1600, 900},     {'D', 1.6, 1280, 1024, -21, 1680, 1050},
                      {'E', 1.8, 1440, 1080, -23, 1920, 1200},   {'F', 2.4, 1920, 1440, -31, 2560, 1600},
                      {'G', 3.6, 2880, 2160, -47, 3840, 2400}};

void PrintTo(const Tier& tier, std::ostream* os)
{
    *os << "FORM." << tier.folder;
}

// Every picture file the screens load by a fixed name.
const char* const FixedPictures[] = {
    "LOGO", "StartPic", "Sekret_OFF", "Sekret_ON", "BtnStartDefault", "BtnStartHover", "BtnStartPressed",
    "BtnQuitDefault", "BtnQuitHover", "BtnQuitPressed", "PanelQuit", "QBD", "BGRND", "DUMMY", "FRAME", "TASK",
    "DIGTM", "ANICUR", "ANIRECT", "BTNAPPLY", "BTNSKIP", "HELP", "BTNCONTYES", "BTNCONTNO", "MSGCORR",
    "MSGNOCORR", "VarRight", "VarNoRight", "FINISH", "PANELRETRY", "BtnRestartDefault", "BtnRestartHover",
    "BtnRestartPressed", "CAY", "CAN", "BTNSPEAK"};

class ArtFits : public ::testing::TestWithParam<Tier> {
protected:
    void SetUp() override
    {
        tier_ = GetParam();
        const QByteArray source = qgetenv("DORVELA_SOURCE_DIR");
        ASSERT_FALSE(source.isEmpty());
        folder_ = QString::fromLocal8Bit(source) + "/assets/art/";
    }

    int r(double v) const { return roundHalfEven(v * tier_.scale); }

    SvgPicture read(const QString& name)
    {
        QFile file(folder_ + name + ".svg");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        SvgPicture picture;
        QString error;
        EXPECT_TRUE(readSvgPicture(file.readAll(), picture, error)) << name.toStdString() << ": "
                                                                     << error.toStdString();
        return picture;
    }

    // Pixel size of the picture, or of one cell of a strip.
    QSize size(const QString& name)
    {
        const SvgPicture picture = read(name);
        const QSize whole = pictureSize(picture, tier_.scale, tier_.height, tier_.screenWidth, tier_.screenHeight);
        return QSize(whole.width() / picture.options.columns, whole.height() / picture.options.rows);
    }

    // The yes/no lists size themselves to their two lines of the program's
    // font (made from Andika Bold) at r(-27).
    QSize yesNoList() const
    {
        static const bool installed = QFontDatabase::addApplicationFont(
                                          QString::fromLocal8Bit(qgetenv("DORVELA_APP_DIR")) + "/Font/MText.TTF")
                                      >= 0;
        EXPECT_TRUE(installed);
        QFont font("MText");
        font.setPixelSize(r(27));
        const QFontMetrics m(font);
        const int h = m.height();
        const int margin = 260 * m.horizontalAdvance('A') / 100;
        const int widest = std::max(m.horizontalAdvance(QString::fromUtf8("Да")),
                                    m.horizontalAdvance(QString::fromUtf8("Нет")));
        return QSize(2 * margin + widest, 2 * h + roundHalfEven(h * 0.45) + 2 * (10 * h / 100));
    }

    static QRect centred(const QRect& on, QSize size)
    {
        return QRect(on.left() + on.width() / 2 - size.width() / 2, on.top() + on.height() / 2 - size.height() / 2,
                     size.width(), size.height());
    }

    Tier tier_{};
    QString folder_;
};

} // namespace

TEST_P(ArtFits, EveryFixedPictureIsBuiltAndLoadsAtItsSize)
{
    const QByteArray app = qgetenv("DORVELA_APP_DIR");
    ASSERT_FALSE(app.isEmpty());
    const QString form = QString::fromLocal8Bit(app) + "/FORM." + tier_.folder + "/";
    for (const char* name : FixedPictures) {
        const QString file = form + name + ".BPF";
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        const PictureFileContent content = readPictureFile(in.readAll(), file, PictureFormat::PictureKey);
        ASSERT_EQ(content.status, PictureFileContent::Status::Decoded) << name << ": " << content.error;
        EXPECT_EQ(content.kind, PictureKind::Png) << name;
        EXPECT_EQ(QSize(content.image.width, content.image.height),
                  pictureSize(read(name), tier_.scale, tier_.height, tier_.screenWidth, tier_.screenHeight))
            << name;
    }
}

// A background the drawing does not reach shows the black window through it:
// bands along the screen's edges, which the sizes alone do not catch.
TEST_P(ArtFits, FullScreenBackgroundsAreDrawnToTheirEdges)
{
    for (const char* name : {"StartPic", "FINISH"}) {
        QFile file(folder_ + name + ".svg");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QString error;
        const QImage image =
            renderSvgPicture(file.readAll(), tier_.scale, tier_.height, error, tier_.screenWidth, tier_.screenHeight);
        ASSERT_FALSE(image.isNull()) << name << ": " << error.toStdString();
        const int w = image.width(), h = image.height();
        int gaps = 0;
        for (int x = 0; x < w; ++x)
            gaps += (qAlpha(image.pixel(x, 0)) < 250) + (qAlpha(image.pixel(x, h - 1)) < 250);
        for (int y = 0; y < h; ++y)
            gaps += (qAlpha(image.pixel(0, y)) < 250) + (qAlpha(image.pixel(w - 1, y)) < 250);
        EXPECT_EQ(gaps, 0) << name << " leaves edge pixels undrawn at " << w << "x" << h;
        // Wholly opaque, seams between shapes included: the screens then
        // hold it at three bytes a pixel.
        int seeThrough = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                seeThrough += qAlpha(image.pixel(x, y)) != 255;
        EXPECT_EQ(seeThrough, 0) << name << " at " << w << "x" << h;
    }
}

// The design area is the whole monitor here (X0 = Y0 = 0); every position
// below is the screens' own formula.

TEST_P(ArtFits, LogoStandsAboveTheMakersAddress)
{
    const QSize logo = size("LOGO");
    EXPECT_LE(logo.width(), tier_.width);
    EXPECT_LT(tier_.height / 2 - logo.height() / 2 + logo.height(), tier_.height / 2 + r(84));
}

TEST_P(ArtFits, MenuButtonsPanelAndSecret)
{
    const int w = tier_.width, h = tier_.height;
    EXPECT_EQ(size("StartPic"), QSize(tier_.screenWidth, tier_.screenHeight)) << "the background leaves bands beside it";
    const QSize start = size("BtnStartDefault"), quit = size("BtnQuitDefault");
    for (const char* state : {"Hover", "Pressed"}) {
        EXPECT_EQ(size(QString("BtnStart") + state), start) << state;
        EXPECT_EQ(size(QString("BtnQuit") + state), quit) << state;
    }
    EXPECT_EQ(size("Sekret_ON"), size("Sekret_OFF"));
    const QRect secret(QPoint(r(720), r(180)), size("Sekret_ON"));
    EXPECT_LE(secret.right(), w - 1);

    const QRect quitRect(0, h - quit.height(), quit.width(), quit.height());
    const QRect startRect(0, quitRect.top() - start.height() - r(2), start.width(), start.height());
    EXPECT_GT(startRect.top(), secret.bottom());
    EXPECT_LT(startRect.right(), secret.left());
    // The quit button must stay clickable above the blocker along the bottom.
    EXPECT_GT(quit.height(), r(60));

    const QSize panelSize = size("PanelQuit");
    const QRect panel(startRect.right() + 1 - panelSize.width(), startRect.top(), panelSize.width(),
                      panelSize.height());
    EXPECT_GE(panel.left(), 0);
    EXPECT_LT(panel.bottom(), h - r(40)) << "the panel would cover the maker's notice";
    const QRect list = centred(panel, yesNoList());
    EXPECT_TRUE(panel.adjusted(r(8), r(30), -r(8), -r(8)).contains(list)) << "the list leaves the panel";
    EXPECT_GE(list.left(), r(70)) << "the list lies under the left blocker";
    EXPECT_LT(list.bottom(), h - r(60)) << "the list lies under the bottom blocker";
}

TEST_P(ArtFits, TicketScreenPicturesKeepToTheirPlaces)
{
    const int w = tier_.width, h = tier_.height;
    const int band = size("BGRND").height();

    const QRect task(QPoint(r(20), r(1)), size("TASK"));
    const QSize qb = size("QBD");
    EXPECT_EQ(read("QBD").options.columns, 12);
    EXPECT_EQ(read("QBD").options.rows, 4);
    EXPECT_LE(task.right(), r(140) - 1);
    EXPECT_LE(qb.width(), r(45)) << "question buttons overlap";
    EXPECT_LE(r(12) + qb.height(), band);
    const int lastButtonRight = r(140) + 9 * r(45) + qb.width();

    const QSize digit = size("DIGTM");
    EXPECT_EQ(read("DIGTM").options.columns, 13);
    const QRect clock(w - r(26) - 5 * digit.width(), task.top() + r(2), 5 * digit.width(), digit.height());
    EXPECT_LT(lastButtonRight, clock.left());
    EXPECT_LE(clock.bottom(), band - 1);

    const QSize q = size("DUMMY");
    EXPECT_EQ(size("FRAME"), q);
    const QRect question(w / 2 - q.width() / 2, r(70), q.width(), q.height());
    EXPECT_GE(question.top(), band);
    EXPECT_GE(question.left(), 0);
    EXPECT_LT(question.bottom(), r(328)) << "the question picture covers the question text";

    const QSize frame = size("ANIRECT");
    EXPECT_EQ(read("ANIRECT").options.columns, 6);
    // The sizes the ticket tool checks the ticket's pictures against.
    const LayoutTier& layoutTier = layoutTiers()[size_t(tier_.folder - 'A')];
    EXPECT_EQ(ticketPictureSizes(layoutTier).question, q) << "the ticket tool checks another question size";
    EXPECT_EQ(ticketPictureSizes(layoutTier).zone, frame) << "the ticket tool checks another variant size";
    EXPECT_EQ(frame.width(), q.width() / 5) << "the variant frame is not one zone wide";
    EXPECT_EQ(read("ANICUR").options.columns, 14);
    EXPECT_GE(r(180) - size("ANICUR").width() - r(10), 0);
    for (const char* mark : {"VarRight", "VarNoRight"}) {
        const QSize m = size(mark);
        EXPECT_NEAR(double(m.width()) / m.height(), double(frame.width()) / frame.height(), 0.02)
            << mark << " is distorted when stretched over a zone";
    }

    const QSize apply = size("BTNAPPLY");
    for (const char* strip : {"BTNAPPLY", "BTNSKIP", "BTNCONTYES", "BTNCONTNO"}) {
        EXPECT_EQ(read(strip).options.rows, 4) << strip;
        EXPECT_EQ(size(strip), apply) << strip << " differs from Apply";
    }
    const QRect applyRect(w / 2 - apply.width() / 2, h - apply.height() + (tier_.folder == 'A' ? 1 : 0),
                          apply.width(), apply.height());
    EXPECT_LT(r(370) + frame.height(), applyRect.top()) << "graphic variants reach the buttons";
    EXPECT_LT(r(374) + 4 * r(30) + r(16), applyRect.top()) << "text variants reach the buttons";
    EXPECT_LE(applyRect.right() + 1 + r(12) + apply.width(), w) << "Skip leaves the screen";

    const QSize tip = size("HELP");
    EXPECT_EQ(size("MSGCORR"), tip);
    EXPECT_EQ(size("MSGNOCORR"), tip);
    EXPECT_GE(applyRect.left() - tip.width() - r(12), 0) << "the tip leaves the screen";
    EXPECT_LE(tip.height(), h - (r(374) + 4 * r(30) + r(16)));
}

// The cursor and the frame stay on screen after an answer, on a green or
// red lower half: nothing of the question mode's blue may be baked into them.
TEST_P(ArtFits, CursorAndFrameCellsHaveKeyedCorners)
{
    for (const char* name : {"ANICUR", "ANIRECT"}) {
        QFile file(folder_ + name + ".svg");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        const SvgPicture picture = read(name);
        ASSERT_TRUE(picture.options.key.isValid()) << name;
        const QImage image = renderSvg(svg, tier_.scale, tier_.height);
        const QSize cell = size(name);
        const QRgb key = picture.options.key.rgb();
        for (int c = 0; c < picture.options.columns; ++c) {
            const int x0 = c * cell.width(), x1 = x0 + cell.width() - 1, y1 = cell.height() - 1;
            for (const QPoint p : {QPoint(x0, 0), QPoint(x1, 0), QPoint(x0, y1), QPoint(x1, y1)})
                EXPECT_EQ(image.pixel(p) & 0xFFFFFF, key & 0xFFFFFF) << name << " cell " << c;
            EXPECT_NE(image.pixel(x0 + cell.width() / 2, cell.height() / 2) & 0xFFFFFF, key & 0xFFFFFF) << name;
            int blue = 0;
            for (int x = x0; x <= x1; ++x)
                for (int y = 0; y <= y1; ++y)
                    blue += (image.pixel(x, y) & 0xFFFFFF) == 0x6F9FC4 ? 1 : 0;
            EXPECT_EQ(blue, 0) << name << " cell " << c << " has the question mode's blue";
        }
    }
}

// Right and wrong differ in shape, not only in colour: seen as a viewer
// without red-green vision sees them (Machado's deuteranopia matrix), the
// answered question buttons and the marks of graphic variants still differ
// clearly.
TEST_P(ArtFits, RightAndWrongDifferWithoutColour)
{
    auto deuteranopia = [](const QImage& in) {
        QImage out = in.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                const QRgb p = out.pixel(x, y);
                const double r = qRed(p), g = qGreen(p), b = qBlue(p);
                auto clamp = [](double v) { return std::clamp(int(v + 0.5), 0, 255); };
                out.setPixel(x, y, qRgb(clamp(0.367322 * r + 0.860646 * g - 0.227968 * b),
                                        clamp(0.280085 * r + 0.672501 * g + 0.047413 * b),
                                        clamp(-0.011820 * r + 0.042940 * g + 0.968881 * b)));
            }
        return out;
    };
    // Share of pixels whose simulated colours differ clearly.
    auto differing = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                const int d = std::abs(qGray(p) - qGray(q));
                n += d > 60 ? 1 : 0;
            }
        return double(n) / (a.width() * a.height());
    };
    auto render = [&](const char* name) {
        QFile file(folder_ + name + ".svg");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return deuteranopia(renderSvg(file.readAll(), tier_.scale, tier_.height));
    };
    const QImage qbd = render("QBD");
    const QSize cell = size("QBD");
    for (int n = 1; n <= 10; ++n) {
        const QImage right = qbd.copy(n * cell.width(), 2 * cell.height(), cell.width(), cell.height());
        const QImage wrong = qbd.copy(n * cell.width(), 3 * cell.height(), cell.width(), cell.height());
        // Colour alone gives 0 here; the tick and the cross about 0.02.
        EXPECT_GT(differing(right, wrong), 0.01) << "question button " << n;
    }
    const QImage varRight = render("VarRight"), varWrong = render("VarNoRight");
    EXPECT_GT(differing(varRight, varWrong), 0.005);
}

TEST_P(ArtFits, ResultsTableMarksAndRetryPanel)
{
    const int w = tier_.width, h = tier_.height;
    EXPECT_EQ(size("FINISH"), QSize(tier_.screenWidth, tier_.screenHeight)) << "the background leaves bands beside it";
    const QSize tick = size("CAY");
    EXPECT_EQ(size("CAN"), tick);
    EXPECT_LE(tick.height(), r(26)) << "marks of neighbouring rows overlap";

    // The total beside the tick must end before the cross.
    QFont font("Arial");
    font.setBold(true);
    font.setPixelSize(-tier_.fontNormal);
    const int total = QFontMetrics(font).horizontalAdvance(QString::fromUtf8("  \u2013  10"));
    EXPECT_LT(r(205) + tick.width() + total, r(275));
    EXPECT_LT(r(328) + tick.width(), r(403)) << "row marks run under the retry panel";

    const QSize button = size("BtnRestartDefault");
    EXPECT_EQ(size("BtnRestartHover"), button);
    EXPECT_EQ(size("BtnRestartPressed"), button);
    const QRect retry(QPoint(r(456), h / 2 + r(160)), button);
    const QRect panel(QPoint(r(403), h / 2 + r(38)), size("PANELRETRY"));
    EXPECT_TRUE(panel.contains(retry)) << "the open panel leaves part of the retry button showing";
    EXPECT_LE(panel.right(), w - 1);
    EXPECT_LE(panel.bottom(), h - 1);
    const QRect list = centred(panel, yesNoList());
    EXPECT_TRUE(panel.adjusted(r(8), r(30), -r(8), -r(8)).contains(list)) << "the list leaves the panel";
}

// Every tier the quiz may choose has its pictures here, at its own scale.
TEST(ArtTiers, MatchTheLayoutTable)
{
    const auto layout = layoutTiers();
    ASSERT_EQ(layout.size(), std::size(Tiers));
    for (size_t i = 0; i < layout.size(); ++i) {
        const Tier& t = Tiers[i];
        EXPECT_EQ(QString::fromLatin1(layout[i].pictureFolder),
                  QStringLiteral("FORM.") + QLatin1Char(t.folder) + QLatin1Char('/'));
        EXPECT_EQ(layout[i].width, t.width) << t.folder;
        EXPECT_EQ(layout[i].height, t.height) << t.folder;
        EXPECT_EQ(layout[i].fontHeightNormal, t.fontNormal) << t.folder;
        EXPECT_DOUBLE_EQ(layout[i].width / 800.0, t.scale) << t.folder;
    }
}

INSTANTIATE_TEST_SUITE_P(Tiers, ArtFits, ::testing::ValuesIn(Tiers),
                         [](const auto& test) { return std::string(1, test.param.folder); });
