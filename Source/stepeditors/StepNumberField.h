#pragma once

#include <QObject>

class QLineEdit;

// Binds a text field of a step editor to a byte or 16-bit element field: typing is limited to
// numbers from 0 to the top (a minus sign, letters or 256 in a byte field are refused as typed,
// never wrapped), the whole text is stored, an empty text as 0, and a field left empty shows the
// stored value again. Owned by the text field.
class StepNumberField : public QObject
{
    Q_OBJECT
public:
    StepNumberField(QLineEdit* field, quint8* value, int top = 255);
    StepNumberField(QLineEdit* field, quint16* value, int top = 65535);

    // Stores the text as a number: 0 when it is empty or none.
    void store(const QString& text);
    int value() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StepNumberField(QLineEdit* field, int top, quint8* byteValue, quint16* wordValue);
    void show();

    QLineEdit* m_field;
    int m_top;
    quint8* m_byte;
    quint16* m_word;
};
