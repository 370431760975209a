#include "toolkit/Cursors.h"

#include <QHash>

namespace {
QHash<int, Qt::CursorShape>& Registry()
{
    static QHash<int, Qt::CursorShape> registry;
    return registry;
}
} // namespace

void RegisterHandCursor()
{
    Registry().insert(crHand, Qt::PointingHandCursor);
}

QCursor ApplicationCursor(int n)
{
    return QCursor(Registry().value(n, Qt::ArrowCursor));
}
