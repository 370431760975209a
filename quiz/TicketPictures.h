#pragma once

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

namespace dorvela {

// The pictures a ticket file may carry beside its tasks: the table
// Tab_Pictures with the columns Name (a picture name as Graph, VarGraph and
// VarText_n give it), Tier (the letter of the design resolution tier, "A"
// for FORM.A to "G" for FORM.G) and Picture (the PNG file's bytes). A ticket
// file without the table carries none; the quiz then reads every picture
// from the FORM.* folders.
class TicketPictures {
public:
    // The largest picture a ticket file may carry, and all pictures of one
    // tier together: a real ticket stays far below both.
    static constexpr qsizetype MaxPictureBytes = qsizetype(8) << 20;
    static constexpr qsizetype MaxTierBytes = qsizetype(64) << 20;

    // Keeps the first picture given for a name (names compare without
    // regard to case, as picture files are found).
    void insert(const QString& name, const QByteArray& png);
    // The PNG bytes stored for name; a null array when there are none.
    QByteArray png(const QString& name) const;
    bool isEmpty() const { return byName_.isEmpty(); }
    qsizetype count() const { return byName_.size(); }
    // The names as first given, in no particular order.
    QStringList names() const;

private:
    struct Entry {
        QString name;
        QByteArray png;
    };
    QHash<QString, Entry> byName_;
};

// The table's name and the letter of layout tier 0 to 6 ("A" to "G").
QString ticketPictureTable();
QChar ticketPictureTier(int layoutTier);

} // namespace dorvela
