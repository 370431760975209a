#include "quiz/TicketPictureSizes.h"

#include "toolkit/Rounding.h"

namespace {

// The 800x600 design.
constexpr int kQuestionWidth = 500;
constexpr int kQuestionHeight = 250;
constexpr int kZones = 5;
constexpr int kZoneHeight = 160;

} // namespace

TTicketPictureSizes TicketPictureSizes(const TLayoutTier& tier)
{
    const double scale = tier.Width / 800.0;
    const auto r = [scale](int designValue) { return RoundHalfEven(designValue * scale); };
    TTicketPictureSizes sizes;
    sizes.Question = QSize(r(kQuestionWidth), r(kQuestionHeight));
    sizes.Overlay = sizes.Question;
    sizes.Zone = QSize(r(kQuestionWidth / kZones), r(kZoneHeight));
    sizes.Variants = QSize(kZones * sizes.Zone.width(), sizes.Zone.height());
    return sizes;
}
