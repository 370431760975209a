#include "quiz/TicketResult.h"

TTicketResult TicketResult;
