/*
 * Maps application cursor numbers to Qt shapes; until registerHandCursor() runs, crHand too gives
 * the arrow.
 */
#include "toolkit/Cursors.h"

#include <QHash>

namespace dorvela {

namespace {
QHash<int, Qt::CursorShape>& registry()
{
    static QHash<int, Qt::CursorShape> registry;
    return registry;
}
} // namespace

void registerHandCursor()
{
    registry().insert(crHand, Qt::PointingHandCursor);
}

QCursor applicationCursor(int n)
{
    return QCursor(registry().value(n, Qt::ArrowCursor));
}

} // namespace dorvela
