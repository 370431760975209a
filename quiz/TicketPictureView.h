#pragma once

#include <QImage>
#include <QString>

namespace dorvela {

class PictureView;
struct Ticket;

// The picture name decoded from the PNG bytes the ticket's file carries for
// it, with the bounds of a picture file's decoder; a null image when the
// ticket carries none of that name or it does not decode (a line in the
// dorvela.picture log says why).
QImage ticketPictureImage(const Ticket& ticket, const QString& name);

// Shows that picture in view; false, view untouched, without it, so that
// the caller reads the picture file instead.
bool showTicketPicture(PictureView& view, const Ticket& ticket, const QString& name);

} // namespace dorvela
