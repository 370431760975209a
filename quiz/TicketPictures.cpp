/*
 * Stores a ticket's pictures under their case-folded names, with the name as first given kept
 * beside the bytes for listing. Insertion and lookup must fold alike, or stored pictures would not
 * be found.
 */
#include "quiz/TicketPictures.h"

namespace dorvela {

void TicketPictures::insert(const QString& name, const QByteArray& png)
{
    const QString key = name.toCaseFolded();
    if (!byName_.contains(key))
        byName_.insert(key, {name, png});
}

QByteArray TicketPictures::png(const QString& name) const
{
    // For an unknown name value() gives a default Entry, whose png is a null array.
    return byName_.value(name.toCaseFolded()).png;
}

QStringList TicketPictures::names() const
{
    QStringList names;
    for (const Entry& entry : byName_)
        names << entry.name;
    return names;
}

QString ticketPictureTable()
{
    return QStringLiteral("Tab_Pictures");
}

QChar ticketPictureTier(int layoutTier)
{
    // Tier 0 gives "A" and tier 6 gives "G"; the caller keeps layoutTier within that range.
    return QChar(u'A' + layoutTier);
}

} // namespace dorvela
