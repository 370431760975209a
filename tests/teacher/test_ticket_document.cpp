// The ticket the teacher's program edits: a picture chosen for two tasks is
// carried once; printed, its worksheet shows the pictures it carries and
// those of the quiz's folder.
#include "teacher/TicketDocument.h"

#include "quiz/TicketFile.h"
#include "toolkit/ScreenLayout.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dorvela;

TEST(TicketDocument, OnePictureChosenForTwoTasksIsCarriedOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage photo(600, 400, QImage::Format_RGB32); // not 2:1: fitted and cropped differ
    photo.fill(QColor(30, 120, 200));
    QPainter(&photo).fillRect(0, 0, 200, 400, QColor(220, 200, 0));
    ASSERT_TRUE(photo.save(dir.filePath("улица.png")));
    ASSERT_TRUE(photo.save(dir.filePath("та же улица.jpg"), nullptr, 100));
    ASSERT_TRUE(photo.save(dir.filePath("копия.png")));

    TicketDocument document = TicketDocument::blank();
    QString error;
    const QString first = document.addPicture(dir.filePath("улица.png"), PictureRole::Question, PictureFit::Fit, error);
    ASSERT_EQ(first, "улица") << error.toStdString();
    // The same file again, and a copy of it under another name: the same picture.
    EXPECT_EQ(document.addPicture(dir.filePath("улица.png"), PictureRole::Question, PictureFit::Fit, error), first);
    EXPECT_EQ(document.addPicture(dir.filePath("копия.png"), PictureRole::Question, PictureFit::Fit, error), first);
    EXPECT_EQ(document.pictures.size(), 1);
    // Cut to fill, or another file, it is another picture.
    const QString cropped = document.addPicture(dir.filePath("улица.png"), PictureRole::Question, PictureFit::Crop, error);
    EXPECT_EQ(cropped, "улица_2");
    const QString jpeg = document.addPicture(dir.filePath("та же улица.jpg"), PictureRole::Question, PictureFit::Fit, error);
    EXPECT_EQ(jpeg, "та_же_улица");
    EXPECT_EQ(document.pictures.size(), 3);

    document.tasks[0].picture = first;
    document.tasks[1].picture = first;
    document.tasks[2].picture = cropped;
    ASSERT_TRUE(document.save(dir.filePath("билет.dbs"), "kzrtpl", error)) << error.toStdString();
    TicketFile file;
    ASSERT_TRUE(file.open(dir.filePath("билет.dbs"), "kzrtpl"));
    for (int tier = 0; tier < LayoutTierCount; ++tier) {
        const std::optional<TicketPictures> carried = file.pictures(ticketPictureTier(tier));
        ASSERT_TRUE(carried);
        EXPECT_EQ(carried->names().size(), 2) << tier; // the unused JPEG left out
    }
}

TEST(TicketDocument, ItsWorksheetShowsCarriedAndQuizPictures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage photo(800, 400, QImage::Format_RGB32);
    photo.fill(QColor(200, 60, 40));
    ASSERT_TRUE(photo.save(dir.filePath("площадь.png")));
    TicketDocument document = TicketDocument::blank();
    QString error;
    document.tasks[0].picture = document.addPicture(dir.filePath("площадь.png"), PictureRole::Question,
                                                    PictureFit::Fit, error);
    // Text is printed as text: markup as written, no turn of direction.
    document.tasks[0].question = "<b>Что</b> показывает \u202eрегулировщик?";
    document.tasks[1].picture = "DUMMY"; // a picture of the quiz's own folders
    const QString app = qEnvironmentVariable("DORVELA_APP_DIR");
    const TicketWorksheet worksheet = document.worksheet("Класс", app);
    const QImage carried = worksheet.picture(document.tasks[0].picture);
    EXPECT_EQ(carried.size(), QSize(1200, 600)); // the sharp tier
    EXPECT_EQ(QColor(carried.pixel(600, 300)), QColor(200, 60, 40));
    EXPECT_FALSE(worksheet.picture("DUMMY").isNull());
    EXPECT_TRUE(worksheet.picture("../FORM.A/DUMMY").isNull());
    EXPECT_TRUE(worksheet.picture("нет такой").isNull());

    QFile pdf(dir.filePath("лист.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    ASSERT_TRUE(worksheet.writePdf(pdf));
    pdf.close();
    QProcess text;
    text.start("pdftotext", {pdf.fileName(), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("<b>Что</b> показывает регулировщик?")) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QChar(0x202e)));
    EXPECT_TRUE(printed.contains("Задание 10"));
    EXPECT_TRUE(printed.contains("Ответы и пояснения"));
}
