#pragma once

#include "infusion/IrvenaResultData.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// Writes the infusion results of assets as CSV files: one file per result set recorded with the
// infusion analyser, its flow-and-volume, occlusion and PCA tests side by side in blocks of 12
// cells (titles, a summary of each test's last values, the samples and the PCA bolus tables).
// Asked for a folder once; every file goes into it, named from the asset's name, the time of the
// export and the number of the result set among the asset's sets.
class ExportCSV : public QObject
{
    Q_OBJECT
public:
    explicit ExportCSV(QObject* parent = nullptr);
    ~ExportCSV() override;

    // Asks for the folder and writes the files of the assets, in the order given. Defined with
    // the folder chooser, in the widgets library (ExportCSVFolder.cpp).
    void exportResults(const QList<int>& assetIds);
    // Writes the files of the assets into the folder, in the order given, each whole or not at
    // all; a file that cannot be written leaves none behind and the export goes on. Files not
    // written are told once, at the end (question "exportCsvFailed"): the folder, the system's
    // reason, the files written and those not.
    void exportResultsTo(const QString& folder, const QList<int>& assetIds);

    // The clock the file names take their stamp from; the current time when null.
    static void setClock(std::function<QDateTime()> clock);

    // The file of one asset's result set in the folder: the asset's name with spaces, path
    // separators and characters file systems refuse made "_", the stamp and the number.
    static QString fileName(const QString& folder, const QString& assetName, const QDateTime& stamp, int number);

    // The text of a file for the decoded tests, in test order.
    static QByteArray fileText(const QList<IrvenaResultData>& tests);

private:
    void exportAsset(const QString& folder, int assetId);
    void exportResultSet(const QString& fileName, int resultSetId);
    void writeFile(const QString& fileName, const QList<IrvenaResultData>& tests);
    QList<int> resultSetIds(int assetId);
    QString assetName(int assetId);
    // A name no file of this export has: the name itself, or one with "-2", "-3" … before ".csv".
    QString unusedName(const QString& fileName) const;
    // The one notice of the files this export could not write.
    void reportUnwritten(const QString& folder) const;

    QSet<QString> m_written;
    // The files of this export in the order tried: those written, and those not with the reason.
    QStringList m_writtenNames;
    QList<QPair<QString, QString>> m_unwritten;
};
