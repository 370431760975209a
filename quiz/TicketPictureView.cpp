/*
 * Fetches a picture from the bytes a ticket carries, decodes it and puts it into a view. A picture
 * that is absent and one that does not decode both come back as a null image, so the caller has a
 * single case to handle: falling back to the picture file.
 */
#include "quiz/TicketPictureView.h"

#include "quiz/Ticket.h"
#include "toolkit/ElidedName.h"
#include "toolkit/Logging.h"
#include "toolkit/PngDecoder.h"
#include "toolkit/PictureView.h"

#include <span>
#include <string>

namespace dorvela {

QImage ticketPictureImage(const Ticket& ticket, const QString& name)
{
    if (!ticket.pictures || name.isEmpty())
        return {};
    const QByteArray png = ticket.pictures->png(name);
    // Null means that the ticket has no such picture, which is normal and not logged. An entry
    // that is empty but not null goes on to the decoder.
    if (png.isNull())
        return {};
    RgbaImage image;
    std::string error;
    if (!decodePng(std::span(reinterpret_cast<const uint8_t*>(png.constData()), size_t(png.size())), image, error)) {
        qCWarning(lcPicture).noquote() << "picture" << elidedName(name) << "of the ticket file does not decode -"
                                       << QString::fromStdString(error);
        return {};
    }
    return toQImage(std::move(image));
}

bool showTicketPicture(PictureView& view, const Ticket& ticket, const QString& name)
{
    QImage image = ticketPictureImage(ticket, name);
    if (image.isNull())
        return false;
    qCDebug(lcPicture).noquote() << "picture" << elidedName(name) << "read from the ticket file";
    view.setImage(image);
    return true;
}

} // namespace dorvela
