#pragma once

#include "toolkit/ScreenLayout.h"

#include <QSize>

namespace dorvela {

// The sizes the ticket screen is laid out for, in pixels of one design
// resolution tier: the question picture (the placeholder DUMMY.BPF that the
// screen centres and whose corner every question picture keeps), the
// picture shown over it for a selected graphic variant, and the picture of
// the five graphic variants (five zones, each a fifth of the question
// picture wide and as high as a cell of the variant frame ANIRECT.BPF). In
// the 800x600 design they are 500x250 and 5 x 100x160; a tier scales them by
// its designWidth / 800, rounded as the screens round (roundHalfEven), a zone
// on whole pixels.
struct TicketPictureSizes {
    QSize question;
    QSize overlay;
    QSize variants;
    QSize zone;
};

TicketPictureSizes ticketPictureSizes(const LayoutTier& tier);

} // namespace dorvela
