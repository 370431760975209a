#include "quiz/TicketResult.h"

namespace dorvela {

TicketResult ticketResult;

} // namespace dorvela
