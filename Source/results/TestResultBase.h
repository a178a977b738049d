#pragma once

#include <QWidget>

class QByteArray;
struct ResultRow;

namespace Zv {
struct PnqTestResultElement;
}

// Base of every per-test detail widget of a result set. The result row that owns the widget
// hands it its Result row, every column read.
class TestResultBase : public QWidget
{
public:
    explicit TestResultBase(QWidget* parent);

    // Shows the fields of the row it needs. True when the user cancelled the loading; only
    // widgets that build their graphs behind a cancellable progress can return true.
    virtual bool loadResult(const ResultRow& row) = 0;

    // The row's Result column in the application's number locale, with the decimals its
    // magnitude asks for; a null value shows as 0.
    static QString resultText(const ResultRow& row);
    // The row's ResultLimit column in the application's number locale with 4 decimals.
    static QString limitText(const ResultRow& row);

    // Raw fields of a stored record, the same in every locale: a 16-bit word as an unsigned
    // number, a decoded scaled value with at most six significant digits and a "." point.
    static QString wordText(quint16 value);
    static QString scaledText(double value);

protected:
    // The bytes of the row's Data column; false, with nothing to show, when the value or its
    // bytes are null. An empty but not null value gives true and no bytes.
    static bool storedData(const ResultRow& row, QByteArray* bytes);
    // Reads the first record of the Data column (big-endian) into the element, header
    // included, whatever its id; fields past the end of the bytes stay 0. False, with the
    // element untouched, when the column is null.
    static bool readStoredElement(const ResultRow& row, Zv::PnqTestResultElement* element);
};
