/*
 * Tests the results dialog against a small database that is built afresh for each test run and
 * torn down after it. A test first stores a result set and its packed result rows, then constructs
 * the dialog with the set's id, loads the header, loads the rows, and checks the widgets by object
 * name. Message boxes and the certificate dialog block their caller, so replies are queued in a
 * ModalAnswerer before the call that opens them. Comment edits are judged by reading the database
 * again, not by asking the dialog.
 */
#include "DX7Records.h"
#include "ModalAnswerer.h"
#include "TestHarness.h"
#include "assets/AssetsTestDatabase.h"

#include "certificates/DialogCertificateGenerator.h"
#include "defib/DX7DialogTestResults.h"
#include "defib/DX7TestResultFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTest>
#include <QVBoxLayout>

using namespace DX7Records;

namespace {

// A charge test of ten samples over 50 Ω, charged in 3.26 s.
QByteArray chargeBlob()
{
    // Sample 1 is 400 steps above the zero level 2048. At 0.5 V a step that is 200 V, or 4 A over
    // 50 Ω.
    QVector<quint16> samples(10, 2048);
    samples[1] = 2448;
    return storedResult(criteria(17, 1), element(19, le16(2048)) + element(20, real(0.5f)) + element(21, le16(50))
                                           + element(22, real(50.0f)) + element(25, packDifferences(samples))
                                           + element(26, real(3.26f)));
}

QByteArray observationBlob()
{
    // Criteria type 1 needs no measuring elements: the text in element 17 is the whole content.
    return storedResult(criteria(1, 1), element(17, "All labels readable"));
}

// A pulse whose packed value ends before its ten samples: method 1, count 10, first sample 0x0800,
// then one run of three differences of one digit and nothing more.
QByteArray truncatedPulseBlob()
{
    return storedResult(criteria(16, 1), element(25, digits("01 000A 0800 0 3 1F2")));
}

QList<DX7::DX7TestResultFrame*> framesOf(const DX7::DX7DialogTestResults& dialog)
{
    // Frames come back in layout order, which is the order on screen. They still belong to the
    // dialog, so the list must not be used after the dialog is gone.
    QList<DX7::DX7TestResultFrame*> frames;
    auto* layout = dialog.findChild<QVBoxLayout*>(QStringLiteral("testResultsListLayout"));
    for (int i = 0; i < layout->count(); ++i) {
        // A layout also holds spacers, whose widget() is null. qobject_cast turns both null and
        // foreign widgets into null, so they are skipped.
        if (auto* frame = qobject_cast<DX7::DX7TestResultFrame*>(layout->itemAt(i)->widget()))
            frames << frame;
    }
    return frames;
}

QString captionOf(DX7::DX7TestResultFrame* frame)
{
    // The lookup searches by object name below this one frame. Each frame has a label of that
    // name, so searching from the dialog would find only one of them.
    return frame->findChild<QLabel*>(QStringLiteral("testLabel"))->text();
}

QPlainTextEdit* commentsOf(const DX7::DX7DialogTestResults& dialog)
{
    return dialog.findChild<QPlainTextEdit*>(QStringLiteral("comments"));
}

} // namespace

class TestDX7ResultsDialog : public QObject
{
    Q_OBJECT

private:
    // Opened in init() and closed in cleanup(), so rows never carry over from one test or data row
    // to the next.
    AssetsTestDatabase m_db;

    // Inserts a ResultSet row for asset 1, which init() has created, and returns its new id for
    // result() and the dialog. A failed insert gives -1, an id that no stored row has.
    int resultSet(int overall = 1, const QString& comments = QStringLiteral("old"))
    {
        QSqlQuery insert(currentDatabase()->connection());
        insert.prepare("INSERT INTO ResultSet (AssetId, Date, TestMode, OverallResult, UserName, Comments, TesterType, "
                       "TesterSerialNo) VALUES (1, '2014-03-05T14:07:09', 0, :Overall, '', :Comments, 8192, 'DX-4711')");
        insert.bindValue(":Overall", overall);
        insert.bindValue(":Comments", comments);
        if (!insert.exec())
            return -1;
        return insert.lastInsertId().toInt();
    }
    // Adds one row to the set. Status is stored as 1 throughout; the type and status packed into
    // the blob are set separately by criteria(). The QVERIFY here leaves only this helper: the
    // test is marked as failed, but its body runs on.
    void result(int set, int testId, const QVariant& data)
    {
        QSqlQuery insert(currentDatabase()->connection());
        insert.prepare("INSERT INTO Result (ResultSetId, TestId, Status, Data) VALUES (:Set, :TestId, 1, :Data)");
        insert.bindValue(":Set", set);
        insert.bindValue(":TestId", testId);
        insert.bindValue(":Data", data);
        QVERIFY(insert.exec());
    }
    QString storedComments(int set)
    {
        // Reads the column straight from the database, so it shows what has really been saved,
        // whatever the dialog's edit box holds.
        return m_db.value(QStringLiteral("SELECT Comments FROM ResultSet WHERE Id = %1").arg(set)).toString();
    }

private slots:
    // Qt Test calls this before each test function and again before each of its data rows. The
    // equipment row goes in first because the asset refers to it.
    void init()
    {
        QVERIFY(m_db.open(QStringLiteral("dx7dialog.db")));
        QVERIFY(m_db.run({"INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) "
                          "VALUES (1, 'Acme', 'Shock 2', 'SN-99', 1)",
                          "INSERT INTO Asset (Id, Name, EquipmentId) VALUES (1, 'A-17', 1)"}));
    }
    void cleanup() { m_db.close(); }

    // The header comes from loadResultSet() alone; the result rows are not loaded here. The stored
    // date 2014-03-05 must appear day first, as 05/03/2014.
    void header()
    {
        const int set = resultSet();
        result(set, 17, chargeBlob());
        DX7::DX7DialogTestResults dialog(set, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Test Results"));
        QVERIFY(dialog.loadResultSet());
        QCOMPARE(dialog.assetId(), 1);
        QCOMPARE(dialog.findChild<QLineEdit*>("testDate")->text(), QStringLiteral("05/03/2014 14:07:09"));
        QCOMPARE(dialog.findChild<QLineEdit*>("testerType")->text(), QStringLiteral("Halvern Dextan DX7"));
        QCOMPARE(dialog.findChild<QLineEdit*>("testerSerialNo")->text(), QStringLiteral("DX-4711"));
        // isHidden() is used because the dialog is never shown: isVisible() would be false for all
        // its widgets, while isHidden() is true only for child widgets hidden on purpose.
        for (const char* hidden : {"testMode", "label_14", "label_15", "testerName"})
            QVERIFY2(dialog.findChild<QWidget*>(hidden)->isHidden(), hidden);
        QCOMPARE(commentsOf(dialog)->toPlainText(), QStringLiteral("old"));
        // Filling the box with the stored comments must not count as an edit, or printing would
        // ask to save text nobody changed.
        QVERIFY(!dialog.commentsEdited());
        QCOMPARE(dialog.findChild<QPushButton*>("printCertificateBtn")->text(), QStringLiteral("Print Certificate..."));

        // The fresh database holds a single result set, so the next id is certain to be absent and
        // loading must report failure.
        DX7::DX7DialogTestResults missing(set + 1, nullptr);
        QVERIFY(!missing.loadResultSet());
    }

    void overallIcon_data()
    {
        QTest::addColumn<int>("overall");
        QTest::addColumn<QString>("icon");
        // Only 1 and 2 have an icon of their own and 3 and 4 share one. Other values, including
        // the out-of-range -1 and 255, end at the error icon.
        QTest::newRow("pass") << 1 << "flag_green_large";
        QTest::newRow("fail") << 2 << "cross_large";
        QTest::newRow("skipped") << 3 << "information_large";
        QTest::newRow("info") << 4 << "information_large";
        QTest::newRow("alert") << 5 << "error_large";
        QTest::newRow("deleted") << 0 << "error_large";
        QTest::newRow("none") << -1 << "error_large";
        QTest::newRow("uploaded") << 255 << "error_large";
    }
    void overallIcon()
    {
        QFETCH(int, overall);
        QFETCH(QString, icon);
        DX7::DX7DialogTestResults dialog(resultSet(overall), nullptr);
        QVERIFY(dialog.loadResultSet());
        // The whole style string is compared, including its closing semicolon, which the style of
        // a single result frame does not have.
        QCOMPARE(dialog.findChild<QWidget*>("status")->styleSheet(),
                 QStringLiteral("image: url(:/icons/icons/%1.png);").arg(icon));
    }

    void framesInRowOrder()
    {
        const int set = resultSet();
        result(set, 1, observationBlob());
        result(set, 17, chargeBlob());
        // The database NULL must neither add a frame nor raise a message box, which is why both
        // answerer counts together stay 0.
        result(set, 17, QVariant(QVariant::ByteArray)); // NULL: skipped
        DX7::DX7DialogTestResults dialog(set, nullptr);
        QVERIFY(dialog.loadResultSet());
        ModalAnswerer answerer;
        QVERIFY(dialog.loadResults());
        QCOMPARE(answerer.answered() + answerer.unanswered(), 0);
        const QList<DX7::DX7TestResultFrame*> frames = framesOf(dialog);
        QCOMPARE(frames.size(), 2);
        QCOMPARE(captionOf(frames[0]), QStringLiteral("General Comments"));
        QCOMPARE(captionOf(frames[1]), QStringLiteral("Defib Charge"));
        // The stored 3.26 s is shown with one decimal, so 3.3 also proves that the second blob was
        // decoded into the second frame.
        QCOMPARE(frames[1]->findChild<QLineEdit*>("energy_charge_time_value")->text(), QStringLiteral("3.3"));
        auto* layout = dialog.findChild<QVBoxLayout*>(QStringLiteral("testResultsListLayout"));
        // Two frames and one trailing spacer. The spacer expands vertically and takes up the free
        // height below the frames.
        QCOMPARE(layout->count(), 3);
        QSpacerItem* spacer = layout->itemAt(2)->spacerItem();
        QVERIFY(spacer);
        QCOMPARE(spacer->sizeHint(), QSize(10, 1000));
        QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    }

    // One box per row that cannot be read; the rest is shown.
    void unreadableRows_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QString>("message");
        QByteArray cut = chargeBlob();
        // Dropping the last five bytes cuts into the end of the blob, so no result can be built
        // from it. The packed-value row below is a different case: its blob is whole, but the
        // samples inside run out.
        cut.chop(5);
        QTest::newRow("corrupt_blob") << cut << "Failed to construct a result object from the data stream.";
        QTest::newRow("truncated_packed_value") << truncatedPulseBlob() << "Packed samples end before the last sample";
    }
    void unreadableRows()
    {
        QFETCH(QByteArray, bad);
        QFETCH(QString, message);
        const int set = resultSet();
        result(set, 17, chargeBlob());
        result(set, 16, bad);
        DX7::DX7DialogTestResults dialog(set, nullptr);
        QVERIFY(dialog.loadResultSet());
        ModalAnswerer answerer;
        // The reply must be queued before loadResults(), because the error box is modal and opens
        // inside that call.
        answerer.answer(QMessageBox::Ok);
        // A bad row does not make loading fail as a whole: the charge row is readable, so the call
        // still returns true and one frame remains.
        QVERIFY(dialog.loadResults());
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.unanswered(), 0);
        QCOMPARE(answerer.seenTitles(), QStringList{QStringLiteral("Runtime Error")});
        QVERIFY(!answerer.seenTexts().value(0).isEmpty());
        if (!message.isEmpty())
            QCOMPARE(answerer.seenTexts().value(0), message);
        QCOMPARE(framesOf(dialog).size(), 1);
    }

    void nothingToShow_data()
    {
        QTest::addColumn<QVariant>("data");
        // Empty and null are kept apart on purpose: QByteArray("") is a value of length 0, while
        // QVariant(QVariant::ByteArray) is stored as NULL.
        QTest::newRow("empty") << QVariant(QByteArray(""));
        QTest::newRow("null") << QVariant(QVariant::ByteArray);
        // The blob is well formed but carries type 3. The row's TestId is 17, so the type must be
        // taken from the blob for this case to show nothing.
        QTest::newRow("unknown_test_type") << QVariant(storedResult(criteria(3, 1), QByteArray()));
    }
    void nothingToShow()
    {
        QFETCH(QVariant, data);
        const int set = resultSet();
        result(set, 17, data);
        DX7::DX7DialogTestResults dialog(set, nullptr);
        QVERIFY(dialog.loadResultSet());
        ModalAnswerer answerer;
        // With no frame to show, loadResults() returns false and stays silent, unlike a corrupt
        // row, which raises a box.
        QVERIFY(!dialog.loadResults());
        QCOMPARE(answerer.answered() + answerer.unanswered(), 0);
        QVERIFY(framesOf(dialog).isEmpty());
    }

    // Pastes 200 characters over the old text. The first 126 stay and 74 are dropped, with one
    // warning box.
    void pastedCommentsCut()
    {
        const int set = resultSet();
        result(set, 17, chargeBlob());
        DX7::DX7DialogTestResults dialog(set, nullptr);
        QVERIFY(dialog.loadResultSet());
        QVERIFY(dialog.loadResults());
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        QApplication::clipboard()->setText(QString(200, QLatin1Char('c')));
        // Selecting everything makes the paste replace "old". Otherwise the old text would remain
        // and count towards the limit.
        commentsOf(dialog)->selectAll();
        commentsOf(dialog)->paste();
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.unanswered(), 0);
        QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Comments are limited to 126 characters")});
        QCOMPARE(commentsOf(dialog)->toPlainText(), QString(126, QLatin1Char('c')));
        QVERIFY(dialog.commentsEdited());
        // accept() writes the comments and then clears the edited state; both effects are checked
        // below.
        dialog.accept();
        QCOMPARE(storedComments(set), QString(126, QLatin1Char('c')));
        QVERIFY(!dialog.commentsEdited());
    }

    void cancelDropsEdit()
    {
        const int set = resultSet();
        result(set, 17, chargeBlob());
        DX7::DX7DialogTestResults dialog(set, nullptr);
        QVERIFY(dialog.loadResultSet());
        QVERIFY(dialog.loadResults());
        // The edit changes only the box. reject() must leave the database row as it was.
        commentsOf(dialog)->setPlainText(QStringLiteral("edited"));
        dialog.reject();
        QCOMPARE(storedComments(set), QStringLiteral("old"));
    }

    void printAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("storedWhenPrinting");
        // The second column is what the database must hold at the moment the certificate dialog
        // opens, not at the end of the test.
        QTest::newRow("yes") << int(QMessageBox::Yes) << "edited";
        QTest::newRow("no") << int(QMessageBox::No) << "old";
    }
    void printAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QString, storedWhenPrinting);
        const int set = resultSet();
        result(set, 17, chargeBlob());
        DX7::DX7DialogTestResults dialog(set, nullptr);
        QVERIFY(dialog.loadResultSet());
        QVERIFY(dialog.loadResults());
        auto* print = dialog.findChild<QPushButton*>(QStringLiteral("printCertificateBtn"));

        QString storedAtCertificate;
        int certificateSet = 0;
        ModalAnswerer answerer;
        // The handler sees each modal widget. Returning false leaves message boxes to the queued
        // answer; for the certificate dialog it records the stored comments and rejects it, so
        // that click() can return. It captures locals by reference, so these are declared before
        // the answerer and outlive it.
        answerer.answerEvery([&](QWidget* widget) {
            auto* certificates = qobject_cast<DialogCertificateGenerator*>(widget);
            if (!certificates)
                return false;
            storedAtCertificate = storedComments(set);
            certificateSet = certificates->resultSetId();
            certificates->reject();
            return true;
        });
        // Unchanged comments: straight to the certificate.
        print->click();
        QCOMPARE(answerer.shownCount("QMessageBox"), 0);
        QCOMPARE(answerer.shownCount("DialogCertificateGenerator"), 1);
        QCOMPARE(certificateSet, set);

        commentsOf(dialog)->setPlainText(QStringLiteral("edited"));
        // Queued before the second click, since the question box opens and is answered inside
        // click().
        answerer.answer(QMessageBox::StandardButton(answer));
        print->click();
        QCOMPARE(answerer.seenTexts().contains(QStringLiteral(
                     "You have changed the comments. Would you like to save these before printing the certificate?")),
                 true);
        // The count runs over the whole life of the answerer: one certificate from the first click
        // and one from this. "No" therefore still goes on to print.
        QCOMPARE(answerer.shownCount("DialogCertificateGenerator"), 2);
        QCOMPARE(storedAtCertificate, storedWhenPrinting);
        // "No" prints without saving and leaves the edit pending, so accept() can still store it
        // afterwards. After "Yes" nothing is pending and the stored text is already "edited".
        QCOMPARE(dialog.commentsEdited(), answer == QMessageBox::No);
        dialog.accept();
        QCOMPARE(storedComments(set), QStringLiteral("edited"));
    }
};

// The test class is declared in this source file, so the moc output is included after it; without
// that include its slots and meta-object would be undefined.
ORVALIS_TEST_MAIN(TestDX7ResultsDialog)

#include "tst_dx7resultsdialog.moc"
