#pragma once

#include <QLatin1String>

namespace dorvela {

// The password of the shipped ticket files, and of any ticket file while the
// TicketDatabasePassword setting is absent.
inline constexpr QLatin1String BuiltInTicketPassword("kzrtpl");

} // namespace dorvela
