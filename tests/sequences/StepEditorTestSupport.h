#pragma once

#include "testerdata/PnqTestSequenceElement.h"

#include <QAbstractSpinBox>
#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSet>
#include <QString>
#include <QTest>
#include <QTranslator>

#include <tuple>

// The element as the sequence blob holds it: header and body, little-endian.
inline QByteArray elementBytes(Zv::PnqTestSequenceElement* element)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    element->write(stream, true);
    return bytes;
}

// Replaces the field's text by typing, as the user does.
inline void typeInto(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClicks(field, text);
}

inline void typeInto(QAbstractSpinBox* box, const QString& text)
{
    typeInto(box->findChild<QLineEdit*>(), text);
}

// The field loses the focus, as when the user moves on.
inline void leave(QWidget* field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

using TranslationKey = std::tuple<QString, QString, QString>;

inline uint qHash(const TranslationKey& key, uint seed = 0)
{
    return ::qHash(std::get<0>(key), seed) ^ ::qHash(std::get<1>(key), seed + 1) ^ ::qHash(std::get<2>(key), seed + 2);
}

// A translation that knows exactly the given keys (context, source text, comment) and answers
// each with the source text marked by "T:".
class KeyTranslator : public QTranslator
{
public:
    using Key = TranslationKey;

    void add(const char* context, const QString& source, const char* comment = "")
    {
        m_keys.insert(std::make_tuple(QString::fromLatin1(context), source, QString::fromLatin1(comment)));
    }

    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(n)
        const Key key = std::make_tuple(QString::fromLatin1(context), QString::fromUtf8(source),
                                        QString::fromLatin1(disambiguation ? disambiguation : ""));
        return m_keys.contains(key) ? QStringLiteral("T:") + QString::fromUtf8(source) : QString();
    }

    bool isEmpty() const override { return m_keys.isEmpty(); }

private:
    QSet<Key> m_keys;
};
