/*
 * Works out from what a refused file shows without its key why it could not be opened, and puts
 * that reason into words: Russian for the teacher, English for the log. The checks run from the
 * file's existence through its readability and size to its first bytes, and the first that applies
 * decides. The two text functions are switches over the same enum, so a new reason needs a case in
 * both.
 */
#include "quiz/TicketFileProblem.h"

#include "toolkit/ElidedName.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Every page size a database can have is a multiple of this.
constexpr qint64 SmallestPage = 512;

// The first bytes of an unencrypted database.
constexpr char PlainHeader[] = "SQLite format 3";

} // namespace

TTicketFileProblem ProblemOfRefusedFile(const QString& path)
{
    // A folder of that name is no file either.
    if (!QFileInfo(path).isFile())
        return TTicketFileProblem::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TTicketFileProblem::Unreadable;
    const qint64 size = file.size();
    // An empty file is tested for by itself because 0 is a multiple of every page size. A file of
    // 1300 bytes leaves a remainder of 276 and counts as damaged; one of 1024 bytes goes on to the
    // header check.
    if (size == 0 || size % SmallestPage != 0)
        return TTicketFileProblem::Damaged;
    const QByteArray head = file.read(sizeof PlainHeader);
    // The explicit length keeps the terminating zero, so 16 bytes are compared with 16. Built from
    // the pointer alone the array would hold 15 bytes and never equal head.
    if (head == QByteArray(PlainHeader, sizeof PlainHeader)) // with its terminating zero
        return TTicketFileProblem::NotEncrypted;
    return TTicketFileProblem::WrongPasswordOrDamaged;
}

QString TicketFileProblemMessage(const QString& fileName, TTicketFileProblem problem)
{
    const QString file = QStringLiteral("Файл билетов ") + ElidedName(fileName);
    switch (problem) {
    case TTicketFileProblem::None:
        return {};
    case TTicketFileProblem::Missing:
        return file + QStringLiteral(" не найден");
    case TTicketFileProblem::Unreadable:
        return file + QStringLiteral(" не открывается: нет права на чтение");
    case TTicketFileProblem::NotEncrypted:
        return file + QStringLiteral(" не открывается: файл не защищён паролем");
    case TTicketFileProblem::WrongPasswordOrDamaged:
        return file + QStringLiteral(" не открывается: неверный пароль или файл повреждён");
    case TTicketFileProblem::Damaged:
        return file + QStringLiteral(" повреждён");
    case TTicketFileProblem::TooFewTasks:
        return file + QStringLiteral(" содержит меньше десяти заданий");
    }
    // Reached only by a value outside the enum, since each named reason returns above.
    return {};
}

const char* TicketFileProblemLogText(TTicketFileProblem problem)
{
    switch (problem) {
    case TTicketFileProblem::None:
        return "no problem";
    case TTicketFileProblem::Missing:
        return "the file is missing";
    case TTicketFileProblem::Unreadable:
        return "the file cannot be read";
    case TTicketFileProblem::NotEncrypted:
        return "the file is a database without a password";
    case TTicketFileProblem::WrongPasswordOrDamaged:
        return "wrong password or a damaged file";
    case TTicketFileProblem::Damaged:
        return "the file is damaged";
    case TTicketFileProblem::TooFewTasks:
        return "fewer than ten tasks";
    }
    return "unknown";
}
