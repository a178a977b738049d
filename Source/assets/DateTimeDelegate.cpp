#include "assets/DateTimeDelegate.h"

#include "core/Accessors.h"
#include "core/MainWindowBase.h"

#include <QDateTime>
#include <QLocale>

DateTimeDelegate::DateTimeDelegate(QObject* parent, Shown shown)
    : QStyledItemDelegate(parent)
    , m_shown(shown)
{
}

DateTimeDelegate::~DateTimeDelegate() = default;

QString DateTimeDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    switch (value.type()) {
    case QVariant::DateTime:
        return value.toDateTime().toString(Qt::TextDate);
    case QVariant::String: {
        const QString text = value.toString();
        const QDateTime date = QDateTime::fromString(text, Qt::ISODate);
        // A stored text that is no date in its stored form shows nothing; words the model gives
        // instead of a date ("No Test Scheduled") show as they are.
        if (!date.isValid())
            return text.isEmpty() || text.at(0).isDigit() ? QString() : text;
        const MainWindowBase* window = mainWindow();
        QString format = window ? window->dateFormat() : QStringLiteral("dd/MM/yyyy");
        // "yyyy-MM-dd" is a day alone; anything longer carries a time.
        if (m_shown == DateAndTime && text.size() > 10)
            format += QStringLiteral(" HH:mm:ss");
        return applicationLocale()->toString(date, format);
    }
    default:
        return QStyledItemDelegate::displayText(value, locale);
    }
}
