#pragma once

#include <QDataStream>
#include <QDebug>
#include <QString>

namespace Zv {

// Base of every result element. An element streams as one byte of record length (counting the
// two header bytes), one byte of test element id and a body in the stream's byte order
// (little-endian in tester data records, big-endian in a stored result's Data).
struct PnqTestResultElement
{
    quint8 length;
    quint8 id;

    PnqTestResultElement(quint8 length, quint8 id);
    virtual ~PnqTestResultElement();

    virtual int status() const;              // 1 pass, 2 fail, 3 skipped, 4 info; -1 none
    virtual float limit() const;             // in the test's unit
    virtual float result() const;            // the main measured value
    virtual int acDc() const;                // 0 combined, 1 AC, 2 DC
    virtual int relation() const;            // -1 none, 1 greater-than
    virtual int conditions() const;          // condition byte
    virtual int patientConnection() const;   // 1 B, 2 BF, 3 CF
    virtual int patientAuxConnection() const;
    virtual QString testName() const;
    virtual QString testUnits() const;
    // Writes the record; the two header bytes only when header is true.
    virtual void write(QDataStream& stream, bool header);
    // Reads the record; with header true the stored length and id replace the element's own.
    virtual void read(QDataStream& stream, bool header);
    virtual void dump(QDebug debug) const;

protected:
    // The dump's "\tId = " and "\tLength = " lines.
    void dumpHeader(QDebug& debug) const;
};

} // namespace Zv
