/*
 * Gates a dialog on one flag, true until setRead(false) clears it, at the two points through which
 * Qt shows it.
 */
#include "database/ReadDialog.h"

ReadDialog::ReadDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
}

bool ReadDialog::wasRead() const
{
    return m_read;
}

void ReadDialog::setRead(bool read)
{
    m_read = read;
}

int ReadDialog::exec()
{
    if (!m_read) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void ReadDialog::setVisible(bool visible)
{
    // Only showing is blocked: hiding still goes through, so a dialog already open can close after
    // the flag was cleared.
    if (visible && !m_read)
        return;
    QDialog::setVisible(visible);
}
