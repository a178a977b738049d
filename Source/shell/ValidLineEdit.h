#pragma once

#include <QLineEdit>
#include <QString>

class QValidator;

// A line edit that checks its text with a validator when editing finishes: an invalid text
// gets a red frame and, when a message is set, the message in a box.
class ValidLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ValidLineEdit(QWidget* parent = nullptr);
    ~ValidLineEdit() override;

    // Installs the validator (may be null) and the message shown for an invalid text. Without
    // a validator the text is no longer checked when editing finishes.
    void setValidator(const QValidator* validator, const QString& message);

public slots:
    void validateInput();

private:
    QString m_message;
};
