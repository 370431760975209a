/*
 * Holds the ticket query, whose sorting by No fixes the order of the tasks.
 */
#include "quiz/TicketQuery.h"

QStringList TicketQueryLines()
{
    return {QStringLiteral("select *"), QStringLiteral("from \"Tab_Tickets\" T1"),
            QStringLiteral("order by T1.\"No\"")};
}
