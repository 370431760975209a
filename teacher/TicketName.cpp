/*
 * Turns names into file names for a ticket folder. fileNameOf() judges a typed name and refuses it
 * with a reason at the first rule it breaks; cleaned() repairs a name instead and returns it
 * without the suffix, fit as the base that freeFileName() numbers until the folder has room. The
 * comparisons with existing and shipped files ignore case.
 */
#include "teacher/TicketName.h"

#include "quiz/TicketDatabaseChoice.h"

#include <QDir>
#include <QFileInfo>

namespace dorvela {

namespace {

const QString kSuffix = QStringLiteral(".dbs");
const QString kRefused = QStringLiteral("/\\:*?\"<>|");

// A character no name holds: a refused one, a control character or an
// invisible one of the direction and format characters (a right-to-left
// override would show the name reversed).
bool isRefused(QChar c)
{
    return kRefused.contains(c) || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
           || c.unicode() == 0x7F;
}

QString withoutSuffix(QString name)
{
    // Blanks go on both sides of the suffix: " Test .dbs " becomes "Test". One suffix is taken
    // off, so "a.dbs.dbs" leaves "a.dbs".
    name = name.trimmed();
    if (name.endsWith(kSuffix, Qt::CaseInsensitive))
        name.chop(kSuffix.size());
    return name.trimmed();
}

// Whether a file in folder has this ticket file's name or its draft's, in
// any case of letters.
bool taken(const QString& folder, const QString& fileName)
{
    const QString draft = draftTicketFile(fileName);
    // Hidden and system entries and folders count too, since they also occupy the name.
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(names.cbegin(), names.cend(), [&](const QString& n) {
        return n.compare(fileName, Qt::CaseInsensitive) == 0 || n.compare(draft, Qt::CaseInsensitive) == 0;
    });
}

bool isShipped(const QString& fileName)
{
    const QStringList& shipped = shippedTicketFiles();
    return std::any_of(shipped.cbegin(), shipped.cend(),
                       [&](const QString& s) { return s.compare(fileName, Qt::CaseInsensitive) == 0; });
}

} // namespace

QString TicketName::fileNameOf(const QString& typed, const QString& folder, QString& problem, const QString& current)
{
    const QString name = withoutSuffix(typed);
    if (name.isEmpty()) {
        problem = tr("Введите имя билета.");
        return {};
    }
    if (std::any_of(name.cbegin(), name.cend(), isRefused)) {
        problem = tr("В имени билета не может быть знаков %1 и невидимых знаков.").arg(kRefused.split(QString(), Qt::SkipEmptyParts).join(u' '));
        return {};
    }
    if (name.startsWith(u'.')) {
        problem = tr("Имя билета не может начинаться с точки.");
        return {};
    }
    if (name.size() > MaxLength) {
        problem = tr("Имя билета длиннее %1 знаков.").arg(MaxLength);
        return {};
    }
    const QString fileName = name + kSuffix;
    if (isShipped(fileName)) {
        problem = tr("Так называется готовый билет программы: выберите другое имя.");
        return {};
    }
    // A file being renamed may keep its own name or change its case: from "a.dbs" to "A.dbs",
    // taken() would find the file itself.
    if (fileName.compare(current, Qt::CaseInsensitive) != 0 && taken(folder, fileName)) {
        problem = tr("Билет «%1» уже есть в папке билетов: выберите другое имя.").arg(name);
        return {};
    }
    return fileName;
}

QString TicketName::cleaned(const QString& name)
{
    QString kept;
    for (const QChar c : withoutSuffix(name)) {
        if (!isRefused(c))
            kept += c;
    }
    // Done after the refused characters are gone, since dropping them can bring a dot to the
    // front: "?.a" gives "a".
    while (kept.startsWith(u'.'))
        kept.remove(0, 1);
    // The cut can end on a blank, hence the second trim.
    kept = kept.left(MaxLength).trimmed();
    if (kept.isEmpty())
        return tr("Билет");
    // A shipped ticket's name would be hidden behind the shipped file.
    return isShipped(kept + kSuffix) ? tr("%1 (копия)").arg(kept) : kept;
}

QString TicketName::freeFileName(const QString& folder, const QString& base)
{
    QString name = base + kSuffix;
    // Counts from 2, as the plain name is the first; a name whose draft exists is passed over as
    // well.
    for (int n = 2; taken(folder, name); ++n)
        name = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(kSuffix);
    return name;
}

} // namespace dorvela
