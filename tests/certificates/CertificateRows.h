#pragma once

#include "CertificateFixture.h"

#include "certificates/CertificateMaker.h"
#include "certificates/CertificatePlots.h"
#include "certificates/CertificateTemplate.h"
#include "database/Database.h"

#include <QSqlQuery>
#include <QVariant>

// Result sets and rows added to the certificate fixture's database for asset 1 (asset 2 for the
// older defibrillator analyser, whose certificate lists the sets of one day), and certificates
// filled from them.
class CertificateRows
{
public:
    // A result set of the tester type with its stored sequence; each set of the older
    // defibrillator analyser gets a day of its own.
    int addSet(int testerType, const QByteArray& sequence = QByteArray())
    {
        const int day = ++m_day;
        const int asset = testerType == 256 ? 2 : 1;
        QSqlQuery insert(currentDatabase()->connection());
        insert.prepare(QStringLiteral(
            "INSERT INTO ResultSet (AssetId, Date, OverallResult, UserName, TesterType, TesterSerialNo, TestMode, "
            "TestSequenceData) VALUES (:Asset, :Date, 1, 'Jo', :Type, 'SN-1', 2, :Sequence)"));
        insert.bindValue(QStringLiteral(":Asset"), asset);
        insert.bindValue(QStringLiteral(":Date"), QStringLiteral("2022-01-%1T10:00:00").arg(day, 2, 10, QLatin1Char('0')));
        insert.bindValue(QStringLiteral(":Type"), testerType);
        insert.bindValue(QStringLiteral(":Sequence"), sequence);
        if (!insert.exec())
            return -1;
        const int id = insert.lastInsertId().toInt();
        // The sequence-test table as the asset view fills it.
        QSqlQuery(currentDatabase()->connection())
            .exec(QStringLiteral("INSERT INTO tmpSequenceTests SELECT Id, CASE WHEN TesterType=256 THEN date(Date) "
                                 "ELSE Date END, TesterType, AssetId FROM ResultSet WHERE Id=%1")
                      .arg(id));
        return id;
    }
    // A result row; without an id given the ids grow with each row, so rows stand in the order
    // added.
    int addResult(int setId, int testId, int status, const QVariant& data, const QVariant& customName = QVariant(),
                  const QVariant& customUnits = QVariant(), double result = 0, int id = 0)
    {
        QSqlQuery insert(currentDatabase()->connection());
        insert.prepare(QStringLiteral("INSERT INTO Result (Id, ResultSetId, TestId, Status, ResultLimit, Result, "
                                      "CustomName, CustomUnits, Data) VALUES (:Id, :Set, :TestId, :Status, 0, :Result, "
                                      ":Name, :Units, :Data)"));
        if (id == 0)
            id = ++m_nextResult;
        insert.bindValue(QStringLiteral(":Id"), id);
        insert.bindValue(QStringLiteral(":Set"), setId);
        insert.bindValue(QStringLiteral(":TestId"), testId);
        insert.bindValue(QStringLiteral(":Status"), status);
        insert.bindValue(QStringLiteral(":Result"), result);
        insert.bindValue(QStringLiteral(":Name"), customName);
        insert.bindValue(QStringLiteral(":Units"), customUnits);
        insert.bindValue(QStringLiteral(":Data"), data);
        return insert.exec() ? id : -1;
    }
    int addSetWithRows(int testerType, const QList<QPair<int, QByteArray>>& rows, int status = 1,
                       const QByteArray& sequence = QByteArray())
    {
        const int set = addSet(testerType, sequence);
        for (const auto& row : rows)
            addResult(set, row.first, status, row.second);
        return set;
    }

    // A maker of certificates with its plots, as the generator dialog holds them.
    struct Maker
    {
        CertificatePlots plots;
        CertificateMaker maker{plots};
    };

    // The certificate of the set filled from the template text by the maker given, or by one of
    // its own.
    static QString filled(int setId, const QByteArray& text, CertificateTemplate& certificate,
                          CertificateMaker* maker = nullptr)
    {
        const int asset = CertificateRows::assetOf(setId);
        std::unique_ptr<Maker> own;
        if (!maker) {
            own = std::make_unique<Maker>();
            maker = &own->maker;
        }
        maker->setResultSetId(setId);
        certificate.loadBytes(text);
        maker->fillCertificate(&certificate, asset);
        return certificate.render();
    }
    static QString filled(int setId, const QByteArray& text)
    {
        CertificateTemplate certificate;
        return filled(setId, text, certificate);
    }

    static int assetOf(int setId)
    {
        QSqlQuery query(currentDatabase()->connection());
        query.exec(QStringLiteral("SELECT AssetId FROM ResultSet WHERE Id=%1").arg(setId));
        return query.next() ? query.value(0).toInt() : 0;
    }

    // A template of one block whose fields show as "[field|field|...]".
    static QByteArray blockTemplate(const QString& block, const QStringList& fields)
    {
        QString text = QStringLiteral("<p><!--###%1_START###-->[").arg(block);
        QStringList markers;
        for (const QString& field : fields)
            markers << QStringLiteral("<!--###%1###-->").arg(field.startsWith(QLatin1Char('_')) ? block + field : field);
        text += markers.join(QLatin1Char('|')) + QStringLiteral("]<!--###%1_END###--></p>").arg(block);
        return text.toUtf8();
    }

private:
    int m_nextResult = 900;
    int m_day = 0;
};
