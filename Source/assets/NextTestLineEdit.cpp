/*
 * Shows a due date worked out from a last test date and a period in months, and asks its layout
 * for enough room. Each setter stores its value and has updateText rebuild the text from both
 * fields, so they may be called in any order. The size hints measure with the same locale and date
 * format that updateText writes with.
 */
#include "assets/NextTestLineEdit.h"

#include "assets/AssetQueryModel.h"

#include "core/Accessors.h"
#include "core/MainWindowBase.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>

namespace {
QString untestedText()
{
    return QCoreApplication::translate("AssetDetailsTab", "Untested",
                                       "Shown when there is no last test date because no test record exists");
}
} // namespace

NextTestLineEdit::NextTestLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void NextTestLineEdit::setLastTestDate(const QDate& lastTestDate, int retestPeriod)
{
    m_lastTestDate = lastTestDate;
    m_retestPeriod = retestPeriod;
    updateText();
}

void NextTestLineEdit::setLastTestDate(const QDate& lastTestDate)
{
    m_lastTestDate = lastTestDate;
    updateText();
}

void NextTestLineEdit::setRetestPeriod(int months)
{
    m_retestPeriod = months;
    updateText();
}

QString NextTestLineEdit::dateFormat() const
{
    const MainWindowBase* window = mainWindow();
    return window ? window->dateFormat() : QStringLiteral("dd/MM/yyyy");
}

int NextTestLineEdit::widestTextWidth() const
{
    const QFontMetrics metrics = fontMetrics();
    int widest = qMax(metrics.horizontalAdvance(AssetQueryModel::noTestScheduledText()), metrics.horizontalAdvance(untestedText()));
    // Every month, with each digit in the day and the year: digits are not all as wide in every
    // font.
    const QString format = dateFormat();
    for (int digit = 0; digit <= 9; ++digit) {
        for (int month = 1; month <= 12; ++month) {
            // Digit 3 gives day 13 and year 2333, digit 9 day 19 and year 2999; days 10 to 19
            // exist in every month, so each date is valid.
            const QDate date(2000 + digit * 111, month, 10 + digit);
            widest = qMax(widest, metrics.horizontalAdvance(applicationLocale()->toString(date, format)));
        }
    }
    return widest;
}

int NextTestLineEdit::widthFor(int textWidth) const
{
    // The framework's hint holds 17 'x's; the rest is the frame, margins and cursor.
    const int hintText = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 17;
    // With a hint of 150, an 'x' of 7 and a text of 90 this is 150 - 119 + 90 + 1 = 122.
    return QLineEdit::sizeHint().width() - hintText + textWidth + 1;
}

QSize NextTestLineEdit::minimumSizeHint() const
{
    QSize hint = QLineEdit::minimumSizeHint();
    hint.setWidth(qMax(hint.width(), widthFor(widestTextWidth())));
    return hint;
}

QSize NextTestLineEdit::sizeHint() const
{
    return QLineEdit::sizeHint().expandedTo(minimumSizeHint());
}

void NextTestLineEdit::updateText()
{
    // The period is tested first: without one, even a valid last date leads to no due date.
    if (m_retestPeriod <= 0) {
        setText(AssetQueryModel::noTestScheduledText());
    } else if (m_lastTestDate.isValid()) {
        // addMonths keeps to the end of a shorter month: 31 January plus one month is 28 or 29
        // February.
        setText(applicationLocale()->toString(m_lastTestDate.addMonths(m_retestPeriod), dateFormat()));
    } else {
        setText(untestedText());
    }
}
