/*
 * Tries the exact name first and reads the folder only when that fails.
 */
#include "toolkit/FileNameCase.h"

#include <QDir>
#include <QFileInfo>

namespace dorvela {

QString fileInFolderIgnoringCase(const QString& folder, const QString& fileName)
{
    const QString exact = folder + fileName;
    if (QFileInfo(exact).isFile())
        return exact;
    // Hidden and System widen the listing, since entryList() otherwise leaves out names such as
    // those beginning with a dot.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder + name;
    }
    return exact;
}

} // namespace dorvela
