#pragma once

#include "quiz/Ticket.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QIODevice;
class QPagedPaintDevice;
QT_END_NAMESPACE

namespace dorvela {

// A ticket printed as a worksheet, in Russian, on A4, readable in black and
// white: a heading with lines for the pupil's name, class and date; each
// task with its number, question, picture and variants (lines of text, or
// the picture of the five variants with their numbers under them) and a
// numbered line for the answer, never split over two pages; then, from a
// page of its own, the answer key with the explanations; "Страница N из M"
// at the foot of every page. Its texts are TicketWorksheet::tr() with
// Russian source texts, Russian in every locale.
class TicketWorksheet {
    Q_DECLARE_TR_FUNCTIONS(TicketWorksheet)

public:
    // The tier whose pictures are printed: 1200 x 600 for a question, sharp
    // enough on paper.
    static constexpr int PictureTier = 5;

    // title: the ticket's name. ticket: its tasks as stored (the first ten
    // are printed as the quiz shows them) and the pictures its file carries
    // for PictureTier; pictureFolders: where the FORM.* folders of the
    // pictures it does not carry are looked for, in order, as the quiz
    // finds its picture files.
    TicketWorksheet(QString title, Ticket ticket, QStringList pictureFolders);

    // Paints the worksheet on the device from its current page; false when
    // nothing could be drawn on it (a printer that does not answer).
    bool paint(QPagedPaintDevice& device) const;
    // Writes it as a PDF file (A4) to out; false when it cannot be drawn.
    bool writePdf(QIODevice& out) const;

    // The picture of this name as the quiz would show it: the one the ticket
    // carries, else the FORM.* picture file; a null image without one.
    QImage picture(const QString& name) const;

private:
    class Pages;
    void paintTask(Pages& pages, int n, const Task& task) const;
    void paintKey(Pages& pages, int n, const Task& task) const;

    QString title_;
    Ticket ticket_;
    QStringList pictureFolders_;
};

} // namespace dorvela
