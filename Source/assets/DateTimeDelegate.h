#pragma once

#include <QStyledItemDelegate>

// Shows dates: a date-time value in Qt's text form, an ISO 8601 text in the program's date
// format and number locale (an empty cell when the text is no ISO date-time). Made with the
// time, an ISO text that holds one shows it after the date ("hh:mm:ss"), so that two entries of
// one day can be told apart; a text of a day alone still shows the date only.
class DateTimeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum Shown { DateOnly, DateAndTime };

    explicit DateTimeDelegate(QObject* parent = nullptr, Shown shown = DateOnly);
    ~DateTimeDelegate() override;

    QString displayText(const QVariant& value, const QLocale& locale) const override;

private:
    Shown m_shown;
};
