#pragma once

#include "results/RCurveRecord.h"

#include <QObject>
#include <QStringList>
#include <QVector>

class QStandardItemModel;

// The SpO2 R-curve library: one "data.csv" per sub-folder of "RCurves" in the data folder, each
// checked and turned into a 213-byte record, offered as items of an SpO2 monitor list (the item
// model of the editors' combo box). The records stay index-aligned with the list's items as the
// last load left them.
class RCurveManager : public QObject
{
    Q_OBJECT

public:
    explicit RCurveManager(QObject* parent = nullptr);

    // Rebuilds the records from the library: every item already in the list becomes unusable
    // with an empty record; each valid curve fills the item of its name (added when missing, with
    // the curve's folder as its user data) and makes it usable. Returns one "folder : message"
    // line per problem, in the order they arose.
    QStringList loadRCurves(QStandardItemModel* items);

    // Copies the record of an item to the destination; false, and nothing copied, for an index
    // without a record.
    bool rCurve(int index, RCurveLibraryRecord* destination) const;
    // Does nothing (the editors hand in the record they hold before comparing it).
    void addRCurve(const RCurveLibraryRecord& record);
    // Whether the record differs from the item's in any byte; true for an index without a record.
    bool differs(int index, const RCurveLibraryRecord& record) const;

    int count() const { return m_records.size(); }

    // One curve file read and checked. nameRead tells whether the name passed its check (the
    // list then has an item for it); error is empty for an accepted curve, whose record is
    // complete. Adaptor numbers out of range are noted in warnings without refusing the curve.
    struct Parsed
    {
        bool nameRead = false;
        QString name;
        RCurveLibraryRecord record;
        QStringList warnings;
        QString error;
    };
    static Parsed parse(const QByteArray& fileBytes);

private:
    QVector<RCurveLibraryRecord> m_records;
};
