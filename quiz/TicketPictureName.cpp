/*
 * Builds the path of a picture file; no separator is added, so folder must already end in one.
 */
#include "quiz/TicketPictureName.h"

QString TicketPicturePath(const QString& folder, const QString& name)
{
    return IsBarePictureName(name) ? folder + name + QStringLiteral(".BPF") : QString();
}
