#pragma once

#include <QObject>

class QLineEdit;

// Keeps a one-byte step setting edited in a text field to the values the field accepts: gives
// the field an integer validator of the range and shows the setting; a text is stored only when
// it is a value of the range, and a field left with any other text (empty, or below the range)
// shows the stored value again. Owned by the field.
class ByteFieldKeeper : public QObject
{
    Q_OBJECT
public:
    ByteFieldKeeper(QLineEdit* field, int minimum, int maximum, quint8* value);

    // Stores the text when it is a value of the range; false when the setting keeps its value.
    bool store(const QString& text) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_field;
    int m_minimum;
    int m_maximum;
    quint8* m_value;
};
