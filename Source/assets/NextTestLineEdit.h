#pragma once

#include <QDate>
#include <QLineEdit>

// Shows when an asset's next test is due: the last test date plus the retest period in
// months, in the main window's date format; "No Test Scheduled" without a period and
// "Untested" without a last test.
class NextTestLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NextTestLineEdit(QWidget* parent = nullptr);

    // Never narrower than the widest text it can show: either word or any date in the date
    // format, so that a layout never cuts it.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    void setLastTestDate(const QDate& lastTestDate, int retestPeriod);
    // A new last test date with the period shown so far (perhaps one being edited).
    void setLastTestDate(const QDate& lastTestDate);

public slots:
    void setRetestPeriod(int months);

private:
    void updateText();
    QString dateFormat() const;
    // The width of the widest text the field can show, in its font.
    int widestTextWidth() const;
    // The field's width when it holds a text that wide.
    int widthFor(int textWidth) const;

    QDate m_lastTestDate;
    int m_retestPeriod = 0;
};
