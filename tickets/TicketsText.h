#pragma once

#include <QCoreApplication>

namespace dorvela {

// The texts of the ticket tool and its library in the user's language:
// TicketsText::tr() looks them up in its translations (context "tickets").
class TicketsText {
    Q_DECLARE_TR_FUNCTIONS(tickets)
};

} // namespace dorvela
