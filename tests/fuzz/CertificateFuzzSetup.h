#pragma once

// A database with one asset and result set, and one certificate maker with its plots over it, for
// the fuzz targets that put a stored result on a certificate. Made once per process and never destroyed
// (the connection must not be closed after Qt's SQL drivers are gone at the process's end).

#include "FuzzSupport.h"

#include "SchemaFixture.h"
#include "database/SqliteTestDatabase.h"

#include "certificates/CertificateMaker.h"
#include "certificates/CertificatePlots.h"
#include "certificates/CertificateTemplate.h"

#include <QSqlQuery>

namespace CertificateFuzz {

struct Generator
{
    CertificatePlots plots;
    CertificateMaker maker{plots};
};

inline Generator* generator()
{
    static Generator* made = nullptr;
    // Held by a static so that the leak check at the process's end sees it still in use.
    static SchemaFixture* fixture = nullptr;
    if (!made) {
        Fuzz::guiApplication();
        fixture = new SchemaFixture;
        const QString file = fixture->createCurrent();
        FUZZ_CHECK(!file.isEmpty());
        setCurrentDatabase(new SqliteTestDatabase(file));
        QSqlQuery query(currentDatabase()->connection());
        // Every input rewrites the stored row: the file need not reach the disk between inputs.
        for (const char* statement :
             {"PRAGMA synchronous = OFF", "PRAGMA journal_mode = MEMORY", "INSERT INTO Client (Id, Name) VALUES (1, 'C')", "INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'S')",
              "INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'L')",
              "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo) VALUES (1, 'M', 'M1', 'E')",
              "INSERT INTO Asset (Id, Name, SerialNo, LocationId, EquipmentId) VALUES (1, 'A', 'A-1', 1, 1)",
              "INSERT INTO ResultSet (Id, AssetId, Date, OverallResult, TesterType, TestMode) VALUES "
              "(1, 1, '2021-06-01T10:00:00', 1, 1, 2)"})
            FUZZ_CHECK(query.exec(QLatin1String(statement)));
        made = new Generator;
    }
    return made;
}

// Result set 1 of the tester type holds one row of the test id, status and Data.
inline void storeRow(int testerType, int testId, int status, const QByteArray& data)
{
    QSqlQuery query(currentDatabase()->connection());
    FUZZ_CHECK(query.exec(QStringLiteral("DELETE FROM Result")));
    FUZZ_CHECK(query.exec(QStringLiteral("UPDATE ResultSet SET TesterType=%1 WHERE Id=1").arg(testerType)));
    FUZZ_CHECK(query.prepare(QStringLiteral("INSERT INTO Result (Id, ResultSetId, TestId, Status, Result, CustomName, "
                                            "CustomUnits, Data) VALUES (1, 1, :TestId, :Status, 1.5, 'N<', 'U&', :Data)")));
    query.bindValue(QStringLiteral(":TestId"), testId);
    query.bindValue(QStringLiteral(":Status"), status);
    query.bindValue(QStringLiteral(":Data"), data);
    FUZZ_CHECK(query.exec());
}

// The certificate of result set 1 filled from the template text; its HTML.
inline QString fill(Generator* generator, CertificateTemplate& certificate, const QByteArray& text)
{
    certificate.loadBytes(text);
    generator->maker.setResultSetId(1);
    generator->maker.fillCertificate(&certificate, 1);
    return certificate.render();
}

// A template of each section or block named, with every field ending given, and no markup
// outside the markers.
inline QByteArray templateOf(std::initializer_list<const char*> blocks, std::initializer_list<const char*> endings)
{
    QByteArray text;
    for (const char* block : blocks) {
        const QByteArray name = QByteArray("TESTRESULT_") + block;
        text += "<!--###" + name + "_START###-->[";
        for (const char* ending : endings)
            text += "<!--###" + name + ending + "###-->|";
        text += "]<!--###" + name + "_END###-->";
    }
    return text;
}

} // namespace CertificateFuzz
