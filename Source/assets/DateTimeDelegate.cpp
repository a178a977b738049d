#include "assets/DateTimeDelegate.h"

#include "core/Accessors.h"

#include <QDateTime>
#include <QLocale>

DateTimeDelegate::DateTimeDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

DateTimeDelegate::~DateTimeDelegate() = default;

QString DateTimeDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    switch (value.type()) {
    case QVariant::DateTime:
        return value.toDateTime().toString(Qt::TextDate);
    case QVariant::String: {
        const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODate);
        if (!date.isValid())
            return QString();
        const MainWindowBase* window = mainWindow();
        const QString format = window ? window->dateFormat() : QStringLiteral("dd/MM/yyyy");
        return applicationLocale()->toString(date, format);
    }
    default:
        return QStyledItemDelegate::displayText(value, locale);
    }
}
