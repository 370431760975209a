#include "quiz/TicketPassword.h"

#include <QSettings>
#include <QStringList>

QString TicketDatabasePassword()
{
    const QSettings settings(QStringLiteral("Velmora"), QStringLiteral("Dorvela"));
    const QVariant value = settings.value(QStringLiteral("TicketDatabasePassword"));
    if (!value.isValid())
        return QStringLiteral("kzrtpl");
    // The settings file splits an unquoted value at its commas; put it back.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}
