/*
 * Scales the 800x600 design sizes of the ticket pictures to a tier, by its width alone, so the
 * proportions hold whatever the tier's height.
 */
#include "quiz/TicketPictureSizes.h"

#include "toolkit/Rounding.h"

namespace dorvela {

namespace {

// The 800x600 design.
constexpr int kQuestionWidth = 500;
constexpr int kQuestionHeight = 250;
constexpr int kZones = 5;
constexpr int kZoneHeight = 160;

} // namespace

TicketPictureSizes ticketPictureSizes(const LayoutTier& tier)
{
    const double factor = tier.width / 800.0;
    const auto r = [factor](int designValue) { return roundHalfEven(designValue * factor); };
    TicketPictureSizes sizes;
    sizes.question = QSize(r(kQuestionWidth), r(kQuestionHeight));
    sizes.overlay = sizes.question;
    sizes.zone = QSize(r(kQuestionWidth / kZones), r(kZoneHeight));
    // Built from the rounded zone so that the five zones fill the picture exactly. At a width of
    // 1366 a zone is 171 wide and the picture 855, while the question picture rounds to 854.
    sizes.variants = QSize(kZones * sizes.zone.width(), sizes.zone.height());
    return sizes;
}

} // namespace dorvela
