#include "assets/NextTestLineEdit.h"

#include "core/Accessors.h"
#include "core/MainWindowBase.h"

#include <QCoreApplication>
#include <QLocale>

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

void NextTestLineEdit::updateText()
{
    if (m_retestPeriod <= 0) {
        setText(QCoreApplication::translate("AssetDetailsTab", "No Test Scheduled",
                                            "Shown when there is no scheduled test"));
    } else if (m_lastTestDate.isValid()) {
        const MainWindowBase* window = mainWindow();
        const QString format = window ? window->dateFormat() : QStringLiteral("dd/MM/yyyy");
        setText(applicationLocale()->toString(m_lastTestDate.addMonths(m_retestPeriod), format));
    } else {
        setText(QCoreApplication::translate("AssetDetailsTab", "Untested",
                                            "Shown when there is no last test date because no test record exists"));
    }
}
