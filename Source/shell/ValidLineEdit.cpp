/*
 * Checks the text once editing finishes and shows the outcome as a frame colour, with an optional
 * message box. The check is connected only while a validator is set.
 */
#include "shell/ValidLineEdit.h"

#include <QMessageBox>
#include <QValidator>

ValidLineEdit::ValidLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

ValidLineEdit::~ValidLineEdit() = default;

void ValidLineEdit::setValidator(const QValidator* validator, const QString& message)
{
    QLineEdit::setValidator(validator);
    m_message = message;
    // Dropping the earlier connection first keeps repeated calls from stacking up, which would
    // show the message several times for one edit.
    disconnect(this, &QLineEdit::editingFinished, this, &ValidLineEdit::validateInput);
    if (validator)
        connect(this, &QLineEdit::editingFinished, this, &ValidLineEdit::validateInput);
}

void ValidLineEdit::validateInput()
{
    const QValidator* validator = this->validator();
    if (!validator)
        return;
    // validate() may change its arguments, so it gets copies and the line's own text and cursor
    // stay as they are.
    QString input = text();
    int position = cursorPosition();
    // Only Invalid counts as wrong; an Intermediate text clears the frame just like an acceptable
    // one.
    if (validator->validate(input, position) == QValidator::Invalid) {
        setStyleSheet(QStringLiteral("border: 2px solid red;"));
        if (!m_message.isEmpty())
            QMessageBox::warning(this, QString(), m_message);
    } else {
        setStyleSheet(QString());
    }
}
