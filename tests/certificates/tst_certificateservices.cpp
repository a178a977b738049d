#include "CertificateFixture.h"
#include "FakeProgram.h"
#include "ModalAnswerer.h"
#include "PdfTools.h"
#include "TestHarness.h"

#include "assets/Corvane.h"
#include "core/Accessors.h"
#include "shell/CertificateServices.h"
#include "support/SecretStore.h"
#include "support/Settings.h"
#include "transfer/DialogProgress.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTest>

// The certificate generator as the program registers it for the remote export service.
class TestCertificateServices : public QObject
{
    Q_OBJECT
private:
    AssetsTestDatabase m_db;
    QTemporaryDir m_out;

private slots:
    void initTestCase()
    {
        // Done before any upload, since the export gets its certificates through what is
        // registered here.
        registerCertificateServices();
        Zv::Settings machine(Zv::Settings::MachineStore);
        machine.setValue(QStringLiteral("CorvaneSettings/URL"), QStringLiteral("https://kestra.example/root"));
        machine.setValue(QStringLiteral("CorvaneSettings/Domain"), QStringLiteral("HOSP"));
        machine.setValue(QStringLiteral("CorvaneSettings/UserName"), QStringLiteral("svc"));
        QVERIFY(Zv::SecretStore::writeSecret(machine, QStringLiteral("CorvaneSettings/Password"), QStringLiteral("pw")));
        QVERIFY(machine.sync());
        const QString folder = dataFolderPath() + QStringLiteral("/Certificates/Templates/Halvern TX6_TX8/Standard (English)");
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/template.html"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The asset name and each result's test and value are placeholders here because the upload
        // test looks for them in the PDF text.
        file.write("<h1><!--###ASSET_DETAILS_NAME###--></h1><!--###TESTRESULT_START###--><p><!--###TESTRESULT_TEST###--> "
                   "<!--###TESTRESULT_RESULT###--></p><!--###TESTRESULT_END###-->");
    }
    void init()
    {
        QVERIFY(m_db.open(QStringLiteral("services.db")));
        QVERIFY(m_db.run(certificateFixtureRows()));
    }
    void cleanup() { m_db.close(); }

    // The upload record carries the PDF of the asset's latest set as hexadecimal text.
    void remoteExportUploadsLatestSet()
    {
        FakeProgram companion(QStringLiteral("Kestra.exe"));
        QVERIFY(companion.isValid());
        // Takes the first argument up to its first '~', strips one double quote from either end
        // and copies the file so named: "/tmp/a.txt~x with its leading quote gives /tmp/a.txt. The
        // copy of the first call is read below as record.0.
        companion.setExtraCommands(QStringLiteral(
            "f=$(printf '%s' \"$1\" | cut -d'~' -f1); f=${f#\\\"}; f=${f%\\\"}\n"
            "if [ -f \"$f\" ]; then cp \"$f\" \"$dir/record.$n\"; fi"));
        ModalAnswerer answerer;
        answerer.passOver([](QWidget* widget) {
            return qobject_cast<DialogProgress*>(widget) || qobject_cast<QProgressDialog*>(widget);
        });
        // Set before the upload, whose message boxes would otherwise wait for a user.
        answerer.answer(QMessageBox::Ok);
        {
            Corvane corvane(nullptr);
            corvane.uploadAssets({1}, 1);
        }
        QCOMPARE(companion.callCount(), 1);
        QFile record(companion.folder() + QStringLiteral("/record.0"));
        QVERIFY(record.open(QIODevice::ReadOnly));
        const QByteArray text = record.readAll();
        const int at = text.indexOf("FILEC:");
        QVERIFY(at > 0);
        // The marker FILEC: is 6 characters long, so the hexadecimal text starts at at + 6 and
        // runs to the end of the record.
        const QByteArray pdf = QByteArray::fromHex(text.mid(at + 6).trimmed());
        QVERIFY(pdf.startsWith("%PDF"));
        const QString path = m_out.filePath(QStringLiteral("uploaded.pdf"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(pdf);
        // Closing flushes the bytes to disk before the PDF is read back by its path.
        out.close();
        const QString shown = PdfTools::text(path);
        // The tags must appear as plain text: a name taken as markup would print as "Pump bold".
        QVERIFY2(shown.contains(QStringLiteral("Pump <b>bold</b>")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("Earth Leakage (Direct)")));
        QVERIFY(!shown.contains(QStringLiteral("0.900")));
        QVERIFY(answerer.seenTexts().join(QLatin1Char('|')).contains(QStringLiteral("Upload complete on all")));
    }

    // An asset the generator has no certificate for counts as failed; the others go on.
    void assetWithoutCertificateFails()
    {
        FakeProgram companion(QStringLiteral("Kestra.exe"));
        QVERIFY(companion.isValid());
        ModalAnswerer answerer;
        answerer.passOver([](QWidget* widget) {
            return qobject_cast<DialogProgress*>(widget) || qobject_cast<QProgressDialog*>(widget);
        });
        answerer.answer(QMessageBox::Ok);
        {
            Corvane corvane(nullptr);
            // The failing asset 4 comes first, so the single companion call shows that the run
            // went on to asset 1.
            corvane.uploadAssets({4, 1}, 1);
        }
        QCOMPARE(companion.callCount(), 1);
        QVERIFY(answerer.seenTexts().join(QLatin1Char('|')).contains(QStringLiteral("Upload complete with failed")));
    }
};

ORVALIS_TEST_MAIN(TestCertificateServices)
#include "tst_certificateservices.moc"
