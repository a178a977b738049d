#pragma once

#include <QStyledItemDelegate>

// Shows dates: a date-time value in Qt's text form, an ISO 8601 text in the program's date
// format and number locale (an empty cell when the text is no ISO date-time).
class DateTimeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DateTimeDelegate(QObject* parent = nullptr);
    ~DateTimeDelegate() override;

    QString displayText(const QVariant& value, const QLocale& locale) const override;
};
