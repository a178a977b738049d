#pragma once

#include "FuzzSupport.h"

#include "testerdata/PnqResultElements.h"
#include "testerdata/PnqSequenceElements.h"

#include <QString>

// Everything the program shows or stores of a result element read from outside bytes: the
// values, the texts, the dump and the element written again.
inline void useResultElement(Zv::PnqTestResultElement& element, QDataStream::ByteOrder order)
{
    volatile float sink = element.limit() + element.result();
    Q_UNUSED(sink);
    FUZZ_CHECK(element.status() >= -1);
    element.acDc();
    element.relation();
    element.conditions();
    element.patientConnection();
    element.patientAuxConnection();
    element.testName();
    element.testUnits();
    QString text;
    element.dump(QDebug(&text));
    QByteArray again;
    QDataStream out(&again, QIODevice::WriteOnly);
    Fuzz::setUp(out, order);
    element.write(out, true);
}

// Reads a result list in the given byte order and uses its first elements (every element would
// slow long lists down to a few runs a second; the single-element target covers each kind).
inline void readResultList(const QByteArray& bytes, QDataStream::ByteOrder order)
{
    QDataStream stream(bytes);
    Fuzz::setUp(stream, order);
    Zv::PnqResultElementList elements;
    Zv::readResultElements(stream, elements);
    for (int i = 0; i < qMin(elements.size(), 16); ++i)
        useResultElement(*elements.at(i), order);
    qDeleteAll(elements);
}

// Reads an element-list blob (little-endian) and writes its elements again.
inline void readSequenceList(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    Fuzz::setUp(stream, QDataStream::LittleEndian);
    Zv::PnqSequenceElementList elements;
    Zv::readSequenceElements(stream, elements);
    QByteArray again;
    QDataStream out(&again, QIODevice::WriteOnly);
    Fuzz::setUp(out, QDataStream::LittleEndian);
    Zv::writeSequenceElements(out, elements);
    // The records with their stored bytes, as the sequence editor reads them: each record's
    // bytes lie one after another from the blob's start up to where the records stop being
    // readable, and nothing is read past it.
    QList<Zv::PnqElementRecord> records;
    const int unread = Zv::readElementRecords(bytes, records);
    FUZZ_CHECK(unread >= 0 && unread <= bytes.size());
    int at = 0;
    for (const Zv::PnqElementRecord& record : records) {
        FUZZ_CHECK(!record.bytes.isEmpty() && bytes.mid(at, record.bytes.size()) == record.bytes);
        at += record.bytes.size();
        delete record.element;
    }
    FUZZ_CHECK(at == unread);
    qDeleteAll(elements);
}
