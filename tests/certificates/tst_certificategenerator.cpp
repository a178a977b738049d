/*
 * Runs the certificate dialog, its save dialog, the placeholder expansion and the family rules
 * against a small database and HTML templates laid out in the data folder. A typical test queues
 * its answers for the modal windows, constructs a dialog, which makes its certificates there and
 * then, and reads them through maker() or writes PDFs whose text is read back. Answers have to be
 * queued before the call that opens the window, because save(), print() and the folder chooser run
 * modally inside that call. init() renews the templates, settings and rows before each test, while
 * the output folder is shared by the whole run. Failures inside the helpers and answer lambdas are
 * recorded but return from that function alone, so the test calling them runs on.
 */
#include "CertificateFixture.h"
#include "CutTexts.h"
#include "JobReportCapture.h"
#include "ModalAnswerer.h"
#include "PdfTools.h"
#include "PrintDialogAnswers.h"
#include "TestHarness.h"

#include "certificates/CertificateFamilies.h"
#include "certificates/CertificateFormRecord.h"
#include "certificates/CertificatePrinter.h"
#include "certificates/CertificateTemplate.h"
#include "certificates/DialogCertificateGenerator.h"
#include "certificates/DialogSaveCertificate.h"
#include "certificates/HtmlPrinter.h"
#include "certificates/MacroMarker.h"
#include "core/Accessors.h"
#include "database/SqliteTestDatabase.h"
#include "support/Settings.h"
#include "transfer/DialogProgress.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include <cerrno>

#include <unistd.h>

class TestCertificateGenerator : public QObject
{
    Q_OBJECT
private:
    // Opened and filled by init() for each test function and each data row, and closed by
    // cleanup(). Its file() lets a test open a second connection to the same data, as
    // assetAnotherCopyDeletedNamed() does.
    AssetsTestDatabase m_db;
    // Lives as long as the test object, unlike the templates and settings, so the files of one
    // test or data row are still there in the next. A test that counts PDFs or checks that a file
    // is absent needs a name of its own, or has to remove what an earlier row left.
    QTemporaryDir m_out;

    static QString templatesFolder() { return dataFolderPath() + QStringLiteral("/Certificates/Templates"); }

    // Lays a template out where the generator looks for it: family folder, variant folder,
    // template.html. The variant folder is written "Name (Language)", so "Standard (English)"
    // turns up in the dialog as "Standard" in one combo box and "English" in the other. Truncating
    // lets a test replace the template that init() wrote for the same family and variant.
    static void writeTemplate(const QString& family, const QString& variant, const QByteArray& text)
    {
        const QString folder = templatesFolder() + QLatin1Char('/') + family + QLatin1Char('/') + variant;
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/template.html"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Certificates of three pages, the asset named on the first: "Sheet one of <name>", "Sheet
    // two", "Sheet three".
    static void writeSheetTemplates()
    {
        // A break follows the first two sheets but not the last, so a certificate ends on its
        // third page instead of adding an empty one.
        const QByteArray sheets = "<p style=\"page-break-after: always\">Sheet one of <!--###ASSET_DETAILS_NAME###--></p>"
                                  "<p style=\"page-break-after: always\">Sheet two</p><p>Sheet three</p>";
        // Both families are overwritten because the print tests mix asset 1, which takes the
        // TX6_TX8 template, with asset 2, which takes the Dextan one. Replacing one alone would
        // give certificates of different page counts and upset the page sums.
        writeTemplate(QStringLiteral("Halvern TX6_TX8"), QStringLiteral("Standard (English)"), sheets);
        writeTemplate(QStringLiteral("Halvern Dextan"), QStringLiteral("Standard (English)"), sheets);
    }

    // Finds a field by its object name. The name has to match the one the dialog sets, since
    // findChild() gives null for an unknown name and the callers use the result directly.
    static QLineEdit* field(QDialog& dialog, const char* name)
    {
        return dialog.findChild<QLineEdit*>(QLatin1String(name));
    }

    // Progress dialogs come and go by themselves.
    static void passOverProgress(ModalAnswerer& answerer)
    {
        // Windows accepted by this predicate use up no queued answer, so answered() counts just
        // the dialogs and boxes a test expects. saveFiles() relies on it: each run counts two
        // answers although a progress window is shown as well.
        answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
    }

    // Answers the save dialog with a folder and a name pattern.
    static void answerSave(ModalAnswerer& answerer, const QString& folder, const QString& pattern)
    {
        // Folder and pattern are captured by value because the lambda runs later, when the save
        // dialog opens and this function has long returned.
        answerer.answerWith([folder, pattern](QWidget* widget) {
            auto dialog = qobject_cast<QDialog*>(widget);
            QVERIFY(dialog);
            dialog->findChild<QLineEdit*>(QStringLiteral("directory"))->setText(folder);
            dialog->findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(pattern);
            dialog->accept();
        });
    }

    // The listing is sorted by name, and the expected lists depend on it: a space sorts before a
    // dot, so "x (2).pdf" comes before "x.pdf". A folder that does not exist gives an empty list,
    // which unwritableFolderReported() uses.
    QStringList pdfs(const QString& folder) const
    {
        QStringList names = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        return names;
    }

private slots:
    // Starts each test from the same templates and no kept form. Both dialogs write their fields
    // to the settings when they are destroyed, so without the two removals a dialog would open
    // with the texts of the test before. If a check fails here, Qt Test does not run the test
    // function.
    void init()
    {
        QDir(templatesFolder()).removeRecursively();
        Zv::Settings().remove(QStringLiteral("win/Certificates"));
        Zv::Settings().remove(QStringLiteral("win/DialogSaveCertificate"));
        QVERIFY(m_db.open(QStringLiteral("generator.db")));
        QVERIFY(m_db.run(certificateFixtureRows()));
        // The TESTRESULT block puts a test's name and its result side by side, which is how "Earth
        // Bond 0.900" comes to stand in the rendered text. The title placeholder is in this
        // template and not in the Dextan ones.
        writeTemplate(QStringLiteral("Halvern TX6_TX8"), QStringLiteral("Standard (English)"),
                      "<h1><!--###HEADER_TITLE###--></h1><p><!--###ASSET_DETAILS_NAME###--> "
                      "<!--###TEST_DATE###--></p><!--###TESTRESULT_START###--><p><!--###TESTRESULT_TEST###--> "
                      "<!--###TESTRESULT_RESULT###--></p><!--###TESTRESULT_END###-->");
        writeTemplate(QStringLiteral("Halvern Dextan"), QStringLiteral("Standard (English)"),
                      "<h1>Defibrillator <!--###ASSET_DETAILS_NAME###--></h1>");
        // "Short (Deutsch)" exists for the Dextan family alone, so tests of that variant use asset
        // 2. No template is written for "Halvern Dextan DX7", the family of asset 3, which
        // missingFamilyTemplateNamed() needs; a test that wants a certificate for asset 3 adds one
        // itself.
        writeTemplate(QStringLiteral("Halvern Dextan"), QStringLiteral("Short (Deutsch)"), "<p>kurz</p>");
    }
    void cleanup()
    {
        // The observer is static and outlives the dialog, while the lambdas set by the tests
        // capture their locals by reference. It is dropped here, which also runs after a failed
        // test, so that the next dialog does not call into a stack frame that is gone.
        DialogCertificateGenerator::setProgressObserver(nullptr);
        m_db.close();
    }

    void familyRules_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QStringList>("folders");
        // The mask is a set of bits, each standing for a family: 5 is 1 + 4 and gives TX6_TX8
        // first and Presk second. The list has to be in that order, since the test compares by
        // position.
        QTest::newRow("tx6_and_presk") << 5 << QStringList{"Halvern TX6_TX8", "Halvern Presk"};
        QTest::newRow("dextan_second_code") << 4096 << QStringList{"Halvern Dextan"};
        QTest::newRow("tx8_plus") << 2048 << QStringList{"Halvern TX6+_TX8+"};
        QTest::newRow("esa_ex9_plus") << 64 << QStringList{"Halvern Calvor"};
        QTest::newRow("none") << 0 << QStringList();
        // An unknown bit still counts: two bits are set, so the count is 2, family 1 is the folder
        // for bit 4 and family 2 is an empty string. The trailing empty entry is needed because
        // the list's size is the expected count.
        QTest::newRow("unknown_bit_then_known") << (1 << 20 | 4) << QStringList{"Halvern Presk", ""};
    }
    void familyRules()
    {
        QFETCH(int, mask);
        QFETCH(QStringList, folders);
        // Families are numbered from 1, hence n - 1 for the list. The check after the loop asks
        // for one number past the last and expects an empty string; with mask 0 that is family 1
        // itself.
        QCOMPARE(CertificateFamilies::familyCount(mask), folders.size());
        for (int n = 1; n <= folders.size(); ++n)
            QCOMPARE(CertificateFamilies::familyFolder(mask, n), folders.at(n - 1));
        QCOMPARE(CertificateFamilies::familyFolder(mask, folders.size() + 1), QString());
    }

    // Both templates and both languages are found without any asset chosen. Comparing as sets
    // leaves order and repeats out of the check, although "Standard" exists in two families.
    void discovery()
    {
        ModalAnswerer answerer;
        passOverProgress(answerer);
        DialogCertificateGenerator dialog(QList<int>(), nullptr);
        auto names = dialog.findChild<QComboBox*>(QStringLiteral("templateFolderName"));
        auto languages = dialog.findChild<QComboBox*>(QStringLiteral("templateFolderLang"));
        QSet<QString> nameSet, languageSet;
        for (int i = 0; i < names->count(); ++i)
            nameSet << names->itemText(i);
        for (int i = 0; i < languages->count(); ++i)
            languageSet << languages->itemText(i);
        QCOMPARE(nameSet, (QSet<QString>{"Standard", "Short"}));
        QCOMPARE(languageSet, (QSet<QString>{"English", "Deutsch"}));
        QCOMPARE(dialog.maker().count(), 0);
    }

    // The single-asset form prints the set it is given, even an older one.
    void singleAssetOlderSet()
    {
        ModalAnswerer answerer;
        passOverProgress(answerer);
        // Asset 1 has more than one result set. Set 10 is the one dated 2020-03-01 in
        // placeholders_data(), while the list form shows 2021/03/05 for the same asset in
        // editsAndPreview(). The value 0.900 shows that the set passed in was the one rendered.
        DialogCertificateGenerator dialog(1, 10, nullptr);
        QCOMPARE(dialog.maker().count(), 1);
        const QString html = dialog.maker().certificate(0)->render();
        QVERIFY2(html.contains(QStringLiteral("Earth Bond 0.900")), qPrintable(html));
        // The asset's name holds markup characters in the database. They have to be escaped in the
        // HTML, so that the name prints literally instead of turning bold.
        QVERIFY(html.contains(QStringLiteral("Pump &lt;b&gt;bold&lt;/b&gt;")));
        QVERIFY(!dialog.previewPending());
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("templateNotice"))->isHidden());
    }

    // Assets without a result set are passed over; the progress counts assets, from 0 before the
    // first, as the making's share of the bar.
    void listForm()
    {
        ModalAnswerer answerer;
        passOverProgress(answerer);
        QList<float> progress;
        // Set before the dialog is constructed, because the certificates are made in the
        // constructor and the first value, 0, would otherwise be missed.
        DialogCertificateGenerator::setProgressObserver([&progress](float fraction) { progress << fraction; });
        DialogCertificateGenerator dialog(QList<int>{1, 4, 2}, nullptr);
        QCOMPARE(dialog.maker().count(), 2);
        QCOMPARE(dialog.maker().assetId(0), 1);
        QCOMPARE(dialog.maker().assetId(1), 2);
        const float making = DialogCertificateGenerator::makingShare;
        // Three assets were given, so each is worth a third of the making's share. Asset 1 takes
        // the bar to 1/3, asset 4 has no result set and reports no step at 2/3, and asset 2 takes
        // it to 3/3. The skipped asset still counts in the divisor.
        QCOMPARE(progress, (QList<float>{0.0f, making / 3, making}));
        // Indexes run over the certificates made, not the assets given: index 1 is asset 2, the
        // third in the list, because asset 4 left no gap.
        QVERIFY(dialog.maker().certificate(1)->render().contains(QStringLiteral("Defibrillator Defib")));
    }

    // Showing the generator paints its preview once; field edits reach every certificate
    // escaped; two edits within the second cost one redraw; printing includes an edit still
    // waiting for the redraw; an edit redrawn while the window is hidden is painted when it is
    // shown again.
    void editsAndPreview()
    {
        ModalAnswerer answerer;
        passOverProgress(answerer);
        DialogCertificateGenerator dialog(QList<int>{1, 2}, nullptr);
        auto preview = dialog.findChild<QPrintPreviewWidget*>();
        QVERIFY(preview);
        // Connected before show() so that the first paint is counted. The running total is 1 after
        // showing, 2 after the two title edits, 3 after printing, still 3 after the edit made
        // while hidden, and 4 when the window is shown again.
        QSignalSpy paints(preview, &QPrintPreviewWidget::paintRequested);
        dialog.show();
        QCOMPARE(paints.count(), 1);
        const int shown = paints.count();
        QLineEdit* title = field(dialog, "headerTitle");
        title->setText(QStringLiteral("<b>Bold</b> & more"));
        // setText() does not emit editingFinished, so the test emits it as leaving the field
        // would. Both edits follow each other without the event loop running in between, which
        // leaves the redraw no chance to start after the first.
        emit title->editingFinished();
        title->setText(QStringLiteral("<b>Bold</b> & more!"));
        emit title->editingFinished();
        QVERIFY(dialog.previewPending());
        QTRY_COMPARE_WITH_TIMEOUT(paints.count(), shown + 1, 30000);
        QVERIFY(!dialog.previewPending());
        for (int i = 0; i < dialog.maker().count(); ++i) {
            const QString html = dialog.maker().certificate(i)->render();
            // The Dextan heading has no title placeholder, so that certificate is left out. The
            // expected heading ends in "more!", the text of the second edit, which shows that the
            // single redraw did not keep the first.
            if (html.contains(QStringLiteral("<h1>")) && !html.contains(QStringLiteral("Defibrillator")))
                QVERIFY(html.contains(QStringLiteral("<h1>&lt;b&gt;Bold&lt;/b&gt; &amp; more!</h1>")));
        }

        // Each certificate's own test date takes the new format.
        QLineEdit* testDate = field(dialog, "testDateFormat");
        // The rendered date is checked while the preview is still pending: an edit reaches the
        // certificates at once and the painting alone waits for the timer.
        testDate->setText(QStringLiteral("yyyy/MM/dd"));
        emit testDate->editingFinished();
        QVERIFY(dialog.maker().certificate(0)->render().contains(QStringLiteral("2021/03/05")));

        // Print runs the pending redraw first; the print dialog is cancelled.
        QVERIFY(dialog.previewPending());
        // The answer has to be queued before print(), which blocks in the print dialog. Cancelling
        // that dialog does not undo the redraw done before it, so the paint count still goes up by
        // one.
        answerer.answerWith([](QWidget* widget) { qobject_cast<QDialog*>(widget)->reject(); });
        dialog.print();
        QVERIFY(!dialog.previewPending());
        QCOMPARE(paints.count(), shown + 2);
        dialog.hide();

        title->setText(QStringLiteral("Hidden"));
        emit title->editingFinished();
        // While the window is hidden the edit stops being pending without a paint request. The
        // paint is made up for by the show() below, so the count must not move until then.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.previewPending(), 30000);
        QCOMPARE(paints.count(), shown + 2);
        dialog.show();
        QCOMPARE(paints.count(), shown + 3);
        dialog.hide();
    }

    // A template chosen while the generator is shown: its certificates are made and drawn into
    // the preview in one run, and the preview shows them.
    void templateChosenWhileShown()
    {
        ModalAnswerer answerer;
        passOverProgress(answerer);
        // Asset 2 belongs to the family that has the "Short" template; with asset 1 no certificate
        // could be made for the choice below.
        DialogCertificateGenerator dialog(QList<int>{2}, nullptr);
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        dialog.show();
        // Waiting until the window is exposed lets the paints of the first showing pass before the
        // spy is set, so the count below covers the two choices alone.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy paints(preview, &QPrintPreviewWidget::paintRequested);
        auto* names = dialog.findChild<QComboBox*>(QStringLiteral("templateFolderName"));
        auto* languages = dialog.findChild<QComboBox*>(QStringLiteral("templateFolderLang"));
        names->setCurrentIndex(names->findText(QStringLiteral("Short")));
        // "Short" exists in Deutsch and the language has not been changed yet, so the pair names
        // no template and the certificates drop to none. Choosing the language completes the pair
        // and makes one again.
        QCOMPARE(dialog.maker().count(), 0);
        languages->setCurrentIndex(languages->findText(QStringLiteral("Deutsch")));
        // One paint for the emptied preview and one for the new certificate. The count is compared
        // without waiting, since both paints have to be done when setCurrentIndex() returns.
        QCOMPARE(paints.count(), 2);
        QCOMPARE(dialog.maker().count(), 1);
        QCOMPARE(dialog.htmlPrinter()->documentCount(), 1);
        QVERIFY(preview->isVisible());
        const QString pdf = m_out.filePath(QStringLiteral("chosen.pdf"));
        // Printing the preview's own documents to a PDF shows what it holds; the number of
        // documents alone would not tell the new template from the old.
        QVERIFY(dialog.htmlPrinter()->printToPdf(pdf));
        QVERIFY(PdfTools::text(pdf).contains(QStringLiteral("kurz")));
        QVERIFY(!dialog.previewPending());
    }

    // The preview's zoom buttons show their pictures, not only their tool tips.
    void zoomButtonsHaveIcons()
    {
        ModalAnswerer answerer;
        passOverProgress(answerer);
        DialogCertificateGenerator dialog(QList<int>{1}, nullptr);
        auto* toolBar = dialog.findChild<QToolBar*>();
        QVERIFY(toolBar);
        QStringList texts;
        for (QAction* action : toolBar->actions()) {
            texts << action->text();
            // An action without an icon gives a null image, but a fully transparent picture would
            // not. The pixels with some opacity are therefore counted, and more than a quarter
            // must be drawn: above 64 for an image of 16 by 16. The image's own size is used
            // because a scaled screen can return a larger one.
            const QImage image = action->icon().pixmap(QSize(16, 16)).toImage();
            QVERIFY2(!image.isNull(), qPrintable(action->text()));
            int drawn = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            }
            QVERIFY2(drawn > image.width() * image.height() / 4, qPrintable(action->text()));
        }
        QCOMPARE(texts, (QStringList{QStringLiteral("Zoom In"), QStringLiteral("Zoom Out"), QStringLiteral("Fit in View")}));
    }

    // Browse opens in the folder chosen last, which the folder field keeps; without one (or when
    // it is gone) in the data folder's certificates folder, made when missing.
    void saveDialogBrowseStartsInCertificates_data()
    {
        QTest::addColumn<bool>("chosenBefore");
        QTest::addColumn<bool>("stillThere");
        QTest::newRow("none") << false << false;
        QTest::newRow("chosen before") << true << true;
        QTest::newRow("chosen before, gone") << true << false;
    }
    void saveDialogBrowseStartsInCertificates()
    {
        QFETCH(bool, chosenBefore);
        QFETCH(bool, stillThere);
        const QString certificates = dataFolderPath() + QStringLiteral("/Certificates");
        // Takes the whole folder away, templates included, so that the fallback can succeed just
        // by making it. init() writes the templates again before the next row.
        QVERIFY(QDir(certificates).removeRecursively());
        const QString chosen = m_out.filePath(QStringLiteral("chosen"));
        if (stillThere)
            QVERIFY(QDir().mkpath(chosen));
        else
            QDir(chosen).removeRecursively();
        DialogSaveCertificate dialog(nullptr);
        auto* folder = dialog.findChild<QLineEdit*>(QStringLiteral("directory"));
        if (chosenBefore)
            folder->setText(chosen);
        dialog.show();
        ModalAnswerer answerer;
        QString startFolder;
        // The chooser is inspected and then rejected, so that the folder field must keep its text;
        // the last check confirms that even a folder that is gone stays written there. startFolder
        // may be captured by reference because the lambda runs within this function, during the
        // call below.
        answerer.answerWith([&startFolder](QWidget* widget) {
            auto* chooser = qobject_cast<QFileDialog*>(widget);
            QVERIFY(chooser);
            startFolder = chooser->directory().absolutePath();
            chooser->reject();
        });
        // Invoked by name, as the button would reach the slot. On the same thread the call is
        // direct and returns after the chooser has closed.
        QMetaObject::invokeMethod(&dialog, "browseDirectory");
        QCOMPARE(answerer.answered(), 1);
        const QString expected = chosenBefore && stillThere ? chosen : certificates;
        QCOMPARE(QDir(startFolder).absolutePath(), QDir(expected).absolutePath());
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(folder->text(), chosenBefore ? chosen : QString());
    }

    void exportModeButtons()
    {
        ModalAnswerer answerer;
        passOverProgress(answerer);
        DialogCertificateGenerator dialog(QList<int>{1}, nullptr);
        dialog.setExportMode(true, m_out.filePath(QStringLiteral("export.pdf")));
        // The dialog is not shown in this test, so isVisible() would be false for each button.
        // isVisibleTo() tells whether a button would appear once its dialog does.
        auto visible = [&dialog](const char* name) {
            return dialog.findChild<QPushButton*>(QLatin1String(name))->isVisibleTo(&dialog);
        };
        QVERIFY(visible("exportButton"));
        QVERIFY(visible("cancelBtn"));
        QVERIFY(!visible("saveBtn"));
        QVERIFY(!visible("printBtn"));
        QVERIFY(!visible("pageSetupBtn"));
        // Leaving export mode has to bring the ordinary buttons back, not merely hide the export
        // one.
        dialog.setExportMode(false, QString());
        QVERIFY(!visible("exportButton"));
        QVERIFY(visible("saveBtn"));
    }

    // The form record: twenty strings in a Qt 4.8 big-endian stream, written by the destructor.
    void formRecordBytes()
    {
        // Without templates both combo boxes stay empty, which makes the template name, string 0,
        // and the language, string 19, null in the record. The line edits are all set to the same
        // letter, so that the record shows which of the strings come from them.
        QDir(templatesFolder()).removeRecursively();
        {
            ModalAnswerer answerer;
            passOverProgress(answerer);
            DialogCertificateGenerator dialog(QList<int>(), nullptr);
            for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
                edit->setText(QStringLiteral("x"));
        }
        // A string is stored as its length in bytes, 32 bits wide, followed by UTF-16: "x" is
        // 00000002 and 0078. A null string is the length ffffffff with nothing after it, which
        // differs from an empty one.
        const QByteArray x = QByteArray::fromHex("000000020078");
        const QByteArray null = QByteArray::fromHex("ffffffff");
        // The twenty strings in order: null for string 0, "x" for 1 to 15, null for 16 and 17, "x"
        // for 18 and null for 19. Any change to the order or number of fields shows here, and
        // would also misread the records users already have.
        QByteArray expected = null;
        for (int i = 0; i < 15; ++i)
            expected += x;
        expected += null + null + x + null;
        QCOMPARE(Zv::Settings().value(QStringLiteral("win/Certificates")).toByteArray().toHex(), expected.toHex());
    }

    // A record written elsewhere restores the fields; a short record clears what it lacks.
    void formRecordRestore()
    {
        // Name "Short", title "T", company "C"; nothing more.
        Zv::Settings().setValue(QStringLiteral("win/Certificates"),
                                QByteArray::fromHex("0000000a00530068006f00720074" "000000020054" "000000020043"));
        ModalAnswerer answerer;
        passOverProgress(answerer);
        // The record must be stored before this line, as the constructor reads it. Its first
        // length, 0000000a, is 10 bytes or the five letters of "Short". The strings past the third
        // are absent, and the fields they belong to become empty instead of keeping whatever they
        // held.
        DialogCertificateGenerator dialog(QList<int>{1}, nullptr);
        QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("templateFolderName"))->currentText(), QStringLiteral("Short"));
        QCOMPARE(field(dialog, "headerTitle")->text(), QStringLiteral("T"));
        QCOMPARE(field(dialog, "testCompanyName")->text(), QStringLiteral("C"));
        QCOMPARE(field(dialog, "testCompanyAddress1")->text(), QString());
        QCOMPARE(field(dialog, "todaysDateFormat")->text(), QString());
        QCOMPARE(field(dialog, "testCompanyLogo")->text(), QString());
    }

    void placeholders_data()
    {
        QTest::addColumn<int>("assetId");
        QTest::addColumn<int>("resultSetId");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("number_from_one") << 1 << 11 << "c_$(NUM)" << "c_3";
        // Each character a file name may not hold becomes one dash: in "Pump <b>bold</b>" the
        // opening tag turns into "-b-" and the closing one, with its slash, into "--b-".
        QTest::newRow("name_cleaned") << 1 << 11 << "$(NAME)" << "Pump -b-bold--b-";
        QTest::newRow("lower_case_kept") << 1 << 11 << "$(name)" << "$(name)";
        QTest::newRow("own_set_date_status_tester") << 1 << 10 << "$(DATE) $(STATUS) $(TESTER)" << "2020-03-01 Fail Al";
        // With no result set the date and tester expand to nothing, while the status is still
        // filled in. The brackets show that the placeholders were removed and not left standing.
        QTest::newRow("no_set") << 4 << 0 << "[$(DATE)][$(STATUS)][$(TESTER)]" << "[][Deleted][]";
        // Slashes written in the pattern stay, while those inside a value become dashes. A pattern
        // can thus lead into subfolders, but a client's or site's name cannot add one.
        QTest::newRow("places") << 1 << 11 << "$(CLIENT)/$(SITE)/$(LOC)" << "Acme -Health-/North/Ward 1";
        QTest::newRow("serial_description") << 1 << 11 << "$(SERIAL) $(DESC)" << "A-1 Infusion -large-";
    }
    void placeholders()
    {
        QFETCH(int, assetId);
        QFETCH(int, resultSetId);
        QFETCH(QString, pattern);
        QFETCH(QString, expanded);
        // The pattern is changed in place. The last argument counts certificates from 0 and $(NUM)
        // from 1, so index 2 gives "c_3" in the first row.
        MacroMarker::expand(pattern, assetId, resultSetId, 2);
        QCOMPARE(pattern, expanded);
    }

    // The table of placeholders describes $(NUM) as the number the first certificate's file gets.
    void numberDescribedAsWritten()
    {
        QString first = QStringLiteral("$(NUM)");
        MacroMarker::expand(first, 1, 11, 0);
        QCOMPARE(first, QStringLiteral("1"));
        QCOMPARE(MacroMarker::marker(0), QStringLiteral("$(NUM)"));
        QCOMPARE(MacroMarker::description(0), QStringLiteral("Incremental number starting from 1"));
    }

    void cleaning_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("slash") << "Pump/B" << "Pump-B";
        QTest::newRow("all_forbidden") << "a\\b/c:d*e?f\"g<h>i|j" << "a-b-c-d-e-f-g-h-i-j";
        // A value that is nothing but "." or ".." would name the folder itself or its parent, so
        // the whole of it becomes one dash. Dots within a longer name mean nothing to the file
        // system and are kept, as the last row shows.
        QTest::newRow("dot_dot") << ".." << "-";
        QTest::newRow("dot") << "." << "-";
        QTest::newRow("dots_inside") << "a..b" << "a..b";
    }
    void cleaning()
    {
        QFETCH(QString, value);
        QFETCH(QString, cleaned);
        QCOMPARE(MacroMarker::cleaned(value), cleaned);
    }

    // Saving names each file from the pattern, numbers taken names, drops the extension typed
    // and writes every certificate as a PDF that reads back.
    void saveFiles()
    {
        // The notice of each run in its box, as the user reads it.
        ShowJobReportBoxes boxes;
        ModalAnswerer answerer;
        passOverProgress(answerer);
        DialogCertificateGenerator dialog(QList<int>{1, 4, 2}, nullptr);
        // Certificates are saved one at a time from a timer. An interval of 0 lets them follow
        // each other as fast as the event loop turns, which the waiting check below keeps running.
        dialog.setSaveInterval(0);
        const QString folder = m_out.filePath(QStringLiteral("saved"));
        QStringList told;
        // The same pattern and folder three times over: the first run gets the plain names, the
        // second " (2)" and the third " (3)", and no earlier file is overwritten. Each run uses
        // two answers, the save dialog and the notice, and adds two PDFs, hence 2 * (run + 1).
        for (int run = 0; run < 3; ++run) {
            // ".final" is taken as a typed extension and dropped, so the files end in ".pdf" and
            // not ".final.pdf".
            answerSave(answerer, folder, QStringLiteral("cert_$(NUM)_$(NAME).final"));
            answerer.answer(QMessageBox::Ok);
            dialog.save();
            QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), 2 * (run + 1), 60000);
            QCOMPARE(pdfs(folder).size(), 2 * (run + 1));
            const QString suffix = run == 0 ? QString() : QStringLiteral(" (%1)").arg(run + 1);
            told << QStringLiteral("The 2 certificates were saved in the folder %1.\n\nSaved:\n"
                                   "cert_1_Pump -b-bold--b-%2.pdf\ncert_2_Defib%2.pdf | ")
                        .arg(QDir::toNativeSeparators(folder), suffix);
        }
        QCOMPARE(answerer.boxesShown(), told);
        // The progress window may be deleted or just hidden when the run ends, and either counts
        // as gone.
        QTRY_VERIFY(!dialog.findChild<DialogProgress*>() || !dialog.findChild<DialogProgress*>()->isVisible());
        QCOMPARE(pdfs(folder), (QStringList{"cert_1_Pump -b-bold--b- (2).pdf", "cert_1_Pump -b-bold--b- (3).pdf",
                                            "cert_1_Pump -b-bold--b-.pdf", "cert_2_Defib (2).pdf",
                                            "cert_2_Defib (3).pdf", "cert_2_Defib.pdf"}));
        const QString first = folder + QStringLiteral("/cert_1_Pump -b-bold--b-.pdf");
        // The page shows the name with its angle brackets, since it was escaped for the HTML,
        // while the file name carries the dashes.
        QVERIFY(PdfTools::text(first).contains(QStringLiteral("Pump <b>bold</b>")));
        QVERIFY(PdfTools::text(first).contains(QStringLiteral("Earth Leakage (Direct)")));
        QCOMPARE(PdfTools::pages(first), 1);
        QCOMPARE(answerer.unanswered(), 0);
    }

    void abortAfterOneOfFive()
    {
        // Gives asset 3 a template, so that all five assets yield a certificate; without it there
        // would be four and the notice below would not fit.
        writeTemplate(QStringLiteral("Halvern Dextan DX7"), QStringLiteral("Standard (English)"), "<p>DX7</p>");
        ModalAnswerer answerer;
        passOverProgress(answerer);
        JobReportCapture notices;
        DialogCertificateGenerator dialog(QList<int>{1, 2, 3, 1, 2}, nullptr);
        QCOMPARE(dialog.maker().count(), 5);
        // An interval of an hour keeps the timer from firing during the test. The saving is
        // stepped by hand through saveNextCertificate(), which makes "one of five" exact instead
        // of a matter of timing.
        dialog.setSaveInterval(3600 * 1000);
        const QString folder = m_out.filePath(QStringLiteral("aborted"));
        answerSave(answerer, folder, QStringLiteral("c_$(NUM)"));
        dialog.save();
        QVERIFY(QMetaObject::invokeMethod(&dialog, "saveNextCertificate"));
        QCOMPARE(pdfs(folder), QStringList{"c_1.pdf"});
        auto progress = dialog.findChild<DialogProgress*>();
        QVERIFY(progress);
        // Emits the signal the Abort button gives. The step invoked afterwards stands for a timer
        // event that was already under way: it has to write nothing and report nothing more.
        emit progress->progressAbortRequest();
        QVERIFY(!dialog.isSaving());
        QVERIFY(QMetaObject::invokeMethod(&dialog, "saveNextCertificate"));
        QCOMPARE(pdfs(folder), QStringList{"c_1.pdf"});
        // The Abort says how many were saved, where, and which were not, once.
        QCOMPARE(notices.texts(),
                 QStringList{QStringLiteral("Saving was aborted: 1 of 5 certificates were saved in the folder %1.\n\n"
                                            "Saved:\nc_1.pdf\n\nNot saved:\n"
                                            "\"Defib\" (Halvern Dextan)\n\"Defib 7\" (Halvern Dextan DX7)\n"
                                            "\"Pump <b>bold</b>\" (Halvern TX6_TX8)\n\"Defib\" (Halvern Dextan)")
                                 .arg(QDir::toNativeSeparators(folder))});
        QVERIFY(notices.reports().first().incomplete);
    }

    // Five certificates of three pages, printed with two copies, saved, then printed again: each
    // saved file holds its certificate's pages once, whatever the print before asked; each print
    // holds every certificate the preview shows, each with its pages twice.
    void printSaveAndPrintAgain()
    {
        writeSheetTemplates();
        ModalAnswerer answerer;
        passOverProgress(answerer);
        DialogCertificateGenerator dialog(QList<int>{1, 2, 1, 2, 1}, nullptr);
        QCOMPARE(dialog.maker().count(), 5);
        dialog.setSaveInterval(0);
        // Each page as "<asset's first word> <page number>", the asset named on its certificate's
        // first sheet.
        const QRegularExpression sheet(QStringLiteral("Sheet one of (\\S+)"));
        const QRegularExpression number(QStringLiteral("Page (\\d+)"));
        // Turns a PDF into one entry for each page. The asset is carried on from the last first
        // sheet, as the later pages do not name it, and a blank page gives an entry ending in a
        // space because no number is found. The text is normalized first so that ligatures read as
        // plain letters.
        auto pagesOf = [&](const QString& pdf) {
            QStringList pages;
            QString asset;
            for (const QString& page : PdfTools::pageTexts(pdf)) {
                const QString text = page.normalized(QString::NormalizationForm_KC);
                if (sheet.match(text).hasMatch())
                    asset = sheet.match(text).captured(1);
                pages << asset + QLatin1Char(' ') + number.match(text).captured(1);
            }
            return pages;
        };
        // Each certificate of three pages twice, each copy from an odd page: a blank page (which
        // the list gives the asset of the page before) after every copy but the last.
        QStringList twice;
        for (const QString& asset : {"Pump", "Defib", "Pump", "Defib", "Pump"}) {
            for (int copy = 0; copy < 2; ++copy) {
                // Adds the blank back before every copy except the very first, taking the asset
                // from the entry before it: after "Pump 3" comes "Pump ". Ten copies of three
                // pages and nine blanks make 39 entries, while the notice counts the 30 drawn
                // pages.
                if (!twice.isEmpty())
                    twice << twice.last().section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ');
                twice << asset + QStringLiteral(" 1") << asset + QStringLiteral(" 2") << asset + QStringLiteral(" 3");
            }
        }
        const PrintDialogAnswers::Choice twoCopies{2, true, 0, 0};

        JobReportCapture notices;
        const QString first = m_out.filePath(QStringLiteral("first-print.pdf"));
        PrintDialogAnswers::printToFile(answerer, first, twoCopies);
        dialog.print();
        QCOMPARE(pagesOf(first), twice);
        // What was printed and where: every copy's pages drawn, the blank backs not counted.
        QCOMPARE(notices.texts(), QStringList{QStringLiteral("The 5 certificates (30 pages) were printed to the file %1.")
                                                  .arg(QDir::toNativeSeparators(first))});
        // Cleared so that the count of notices after saving is that of the saving alone.
        notices.clear();

        const QString folder = m_out.filePath(QStringLiteral("after-print"));
        // saveTo() takes folder and pattern in one path and shows no save dialog, so no answer is
        // queued for it.
        dialog.saveTo(folder + QStringLiteral("/c_$(NUM)"));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isSaving(), 60000);
        const QStringList files = pdfs(folder);
        QCOMPARE(files.size(), 5);
        QStringList assets;
        for (const QString& file : files) {
            const QStringList pages = pagesOf(folder + QLatin1Char('/') + file);
            // The asset is read from the first page and the whole list is then built from it. A
            // second copy or a blank page left over from the print settings would make the lists
            // differ in length.
            const QString asset = pages.value(0).section(QLatin1Char(' '), 0, 0);
            QCOMPARE(pages, (QStringList{asset + QStringLiteral(" 1"), asset + QStringLiteral(" 2"),
                                         asset + QStringLiteral(" 3")}));
            assets << asset;
        }
        assets.sort();
        QCOMPARE(assets, (QStringList{"Defib", "Defib", "Pump", "Pump", "Pump"}));
        QCOMPARE(notices.count(), 1);
        QVERIFY2(notices.texts().first().startsWith(QStringLiteral("The 5 certificates were saved in the folder %1.")
                                                         .arg(QDir::toNativeSeparators(folder))),
                 qPrintable(notices.texts().first()));

        const QString again = m_out.filePath(QStringLiteral("print-after-save.pdf"));
        PrintDialogAnswers::printToFile(answerer, again, twoCopies);
        dialog.print();
        QCOMPARE(pagesOf(again), twice);
        QCOMPARE(answerer.unanswered(), 0);
    }

    // A print shows its progress from Print… on, before the print dialog while the pages are
    // counted for its page range; an Abort there prints nothing, an Abort during the print keeps
    // the certificates printed until then; either says what was printed and what was not.
    void printAborted_data()
    {
        QTest::addColumn<bool>("whilePrinting");
        QTest::newRow("while_counting_the_pages") << false;
        QTest::newRow("while_printing") << true;
    }
    void printAborted()
    {
        QFETCH(bool, whilePrinting);
        writeSheetTemplates();
        ModalAnswerer answerer;
        passOverProgress(answerer);
        JobReportCapture notices;
        DialogCertificateGenerator dialog(QList<int>{1, 2, 1, 2, 1, 2}, nullptr);
        QCOMPARE(dialog.maker().count(), 6);
        const QString file = m_out.filePath(QStringLiteral("aborted-print.pdf"));
        // Queued for the printing row alone. In the counting row the print dialog does not appear,
        // and an answer left over would fail the check that none is unanswered.
        if (whilePrinting)
            PrintDialogAnswers::printToFile(answerer, file, PrintDialogAnswers::Choice());
        // Abort pressed on the progress window shown once half the certificates are counted, or
        // printed: the print's output file is set once the print dialog was accepted.
        QStringList progressTitles;
        bool aborted = false;
        // Set after the dialog was constructed, so the steps of making the certificates are not
        // seen here, just those of print().
        DialogCertificateGenerator::setProgressObserver([&](float fraction) {
            DialogProgress* shown = nullptr;
            // More than one progress window can be a child of the dialog, such as a hidden one
            // from an earlier job, so the visible one is looked for.
            for (DialogProgress* progress : dialog.findChildren<DialogProgress*>()) {
                if (progress->isVisible())
                    shown = progress;
            }
            if (!shown)
                return;
            if (!progressTitles.contains(shown->windowTitle()))
                progressTitles << shown->windowTitle();
            // The output file is empty while the pages are counted and set from the accepted print
            // dialog on, which tells the two phases apart. The abort is sent once, at the first
            // report of half or more in the phase the row asks for: with six certificates, after
            // the third.
            const bool printing = !dialog.htmlPrinter()->printer()->outputFileName().isEmpty();
            if (!aborted && printing == whilePrinting && fraction >= 0.5f) {
                aborted = true;
                emit shown->progressAbortRequest();
            }
        });
        dialog.print();
        QVERIFY(aborted);
        QCOMPARE(progressTitles, QStringList{"Printing Certificates..."});
        QCOMPARE(answerer.unanswered(), 0);
        // Certificates four to six of the list 1, 2, 1, 2, 1, 2, which are left over when the
        // printing stops after three.
        const QString notPrinted = QStringLiteral("Not printed:\n\"Defib\" (Halvern Dextan)\n"
                                                  "\"Pump <b>bold</b>\" (Halvern TX6_TX8)\n\"Defib\" (Halvern Dextan)");
        if (!whilePrinting) {
            QCOMPARE(answerer.shownCount("QPrintDialog"), 0);
            // The counting row runs before the printing one, which writes this same file into the
            // shared folder. Swapping the rows would break this check.
            QVERIFY(!QFile::exists(file));
            QCOMPARE(notices.texts(),
                     QStringList{QStringLiteral("Printing was aborted before any certificate was printed.\n\n"
                                                "Not printed:\n\"Pump <b>bold</b>\" (Halvern TX6_TX8)\n"
                                                "\"Defib\" (Halvern Dextan)\n\"Pump <b>bold</b>\" (Halvern TX6_TX8)\n"
                                                "\"Defib\" (Halvern Dextan)\n\"Pump <b>bold</b>\" (Halvern TX6_TX8)\n"
                                                "\"Defib\" (Halvern Dextan)")});
            return;
        }
        // The progress window came before the print dialog.
        const QList<ModalAnswerer::Shown> windows = answerer.shown();
        int progressAt = -1;
        int dialogAt = -1;
        // Notes where each window first appeared. The dialog must come after the progress window,
        // as a user would otherwise see nothing while the pages are counted.
        for (int i = 0; i < windows.size(); ++i) {
            if (progressAt < 0 && windows.at(i).title == QLatin1String("Printing Certificates..."))
                progressAt = i;
            if (dialogAt < 0 && windows.at(i).className.contains(QLatin1String("PrintDialog")))
                dialogAt = i;
        }
        QVERIFY(progressAt >= 0 && dialogAt > progressAt);
        // The first three certificates, three pages each and a blank back after each but the
        // last.
        const QStringList pages = PdfTools::pageTexts(file);
        // Three certificates of three pages are 9, and a blank back after the first and second
        // makes 11. The notice below speaks of the 9 that were drawn.
        QCOMPARE(pages.size(), 11);
        QCOMPARE(PdfTools::text(file).count(QStringLiteral("Sheet one of")), 3);
        QCOMPARE(notices.texts(),
                 QStringList{QStringLiteral("Printing was aborted: 3 of 6 certificates (9 pages) were printed to the "
                                            "file %1.\n\n")
                                     .arg(QDir::toNativeSeparators(file))
                             + notPrinted});
        QVERIFY(notices.reports().first().incomplete);
    }

    // A certificate whose family has no template file is not made: the dialog names the family,
    // the asset and the file it looked for; saving writes the others and names it again.
    void missingFamilyTemplateNamed()
    {
        ModalAnswerer answerer;
        passOverProgress(answerer);
        DialogCertificateGenerator dialog(QList<int>{1, 3, 2}, nullptr);
        dialog.setSaveInterval(0);
        QCOMPARE(dialog.maker().count(), 2);
        // Asset 3 leaves no gap, so index 1 is asset 2. The saved files are numbered the same way:
        // the third asset chosen becomes "c_2_Defib.pdf".
        QCOMPARE(dialog.maker().assetId(1), 2);
        const QString expected = QDir::toNativeSeparators(
            templatesFolder() + QStringLiteral("/Halvern Dextan DX7/Standard (English)/template.html"));
        auto notice = dialog.findChild<QLabel*>(QStringLiteral("templateNotice"));
        QVERIFY(notice);
        QVERIFY(!notice->isHidden());
        for (const QString& part : {QStringLiteral("Halvern Dextan DX7"), QStringLiteral("\"Defib 7\""), expected})
            QVERIFY2(notice->text().contains(part), qPrintable(notice->text()));
        QVERIFY(!notice->text().contains(QStringLiteral("Halvern TX6_TX8")));

        const QString folder = m_out.filePath(QStringLiteral("three"));
        JobReportCapture notices;
        answerSave(answerer, folder, QStringLiteral("c_$(NUM)_$(NAME)"));
        dialog.save();
        QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, 60000);
        // The save dialog is the one window answered; the notice goes to the capture and uses no
        // answer.
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(pdfs(folder), (QStringList{"c_1_Pump -b-bold--b-.pdf", "c_2_Defib.pdf"}));
        // What was saved and where, then the certificate not made, in the one notice.
        const QString text = notices.texts().first();
        QVERIFY2(text.startsWith(QStringLiteral("The 2 certificates were saved in the folder %1.")
                                     .arg(QDir::toNativeSeparators(folder))),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Halvern Dextan DX7")) && text.contains(expected), qPrintable(text));
        QVERIFY(notices.reports().first().incomplete);
    }

    // Two assets chosen, one of which another copy of the program deleted before the window
    // opened: the other's certificate is made and the notice names the one gone.
    void assetAnotherCopyDeletedNamed()
    {
        {
            // A second connection to the same file deletes the asset, as another running copy
            // would. The block closes it before the generator opens.
            SqliteTestDatabase other(m_db.file());
            QVERIFY(other.deleteAssets({1}));
        }
        ModalAnswerer answerer;
        passOverProgress(answerer);
        DialogCertificateGenerator dialog(QList<int>{1, 2}, nullptr);
        QCOMPARE(dialog.maker().count(), 1);
        QCOMPARE(dialog.maker().assetId(0), 2);
        auto notice = dialog.findChild<QLabel*>(QStringLiteral("templateNotice"));
        QVERIFY(notice && !notice->isHidden());
        // The asset is named by its number, since the row that held its name is gone.
        QCOMPARE(notice->text(), QStringLiteral("No certificate is made for asset 1: it is no longer in the database, "
                                                "another copy of the program has deleted it."));
    }

    // With no template at all the dialog says so, and where templates belong, as it opens.
    void noTemplateSaidAtOpen()
    {
        QDir(templatesFolder()).removeRecursively();
        ModalAnswerer answerer;
        passOverProgress(answerer);
        DialogCertificateGenerator dialog(QList<int>{1}, nullptr);
        QCOMPARE(dialog.maker().count(), 0);
        auto notice = dialog.findChild<QLabel*>(QStringLiteral("templateNotice"));
        QVERIFY(notice && !notice->isHidden());
        QVERIFY2(notice->text().startsWith(QStringLiteral("There is no certificate template")), qPrintable(notice->text()));
        QVERIFY(notice->text().contains(QDir::toNativeSeparators(templatesFolder())));
        QVERIFY(notice->text().contains(QStringLiteral("Halvern TX6_TX8")));
        // With nothing to save, save() shows a message where the save dialog would come, so a
        // plain Ok is queued and a single window is answered.
        answerer.answer(QMessageBox::Ok);
        dialog.save();
        QCOMPARE(answerer.answered(), 1);
        QVERIFY(answerer.seenTexts().last().contains(QStringLiteral("There is no certificate template")));
    }

    // Export writes the asset's first certificate before returning and says whether it did.
    void exportFile()
    {
        ModalAnswerer answerer;
        passOverProgress(answerer);
        const QString path = m_out.filePath(QStringLiteral("export.pdf"));
        {
            DialogCertificateGenerator dialog(QList<int>{1}, nullptr);
            dialog.setExportMode(true, path);
            // The file is checked right after the call, without running the event loop: unlike
            // save(), the export does not go through the timer.
            QVERIFY(dialog.exportCorvane());
            QVERIFY(QFile::exists(path));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QVERIFY(PdfTools::text(path).contains(QStringLiteral("Pump <b>bold</b>")));
        {
            DialogCertificateGenerator dialog(QList<int>{1}, nullptr);
            // Exporting does not make missing folders, so this path fails and the call returns
            // false. Saving with a pattern differs, as saveFiles() writes into a folder that did
            // not exist.
            dialog.setExportMode(true, m_out.filePath(QStringLiteral("no/such/folder/export.pdf")));
            QVERIFY(!dialog.exportCorvane());
        }
        {
            // Asset 4 has no result set and so no certificate. The export must return false and
            // leave no empty file behind.
            DialogCertificateGenerator dialog(QList<int>{4}, nullptr);
            dialog.setExportMode(true, m_out.filePath(QStringLiteral("none.pdf")));
            QVERIFY(!dialog.exportCorvane());
            QVERIFY(!QFile::exists(m_out.filePath(QStringLiteral("none.pdf"))));
        }
    }

    // The remote export makes and writes the certificate without the dialog, from the template
    // and texts the dialog would show: the same PDF text as the dialog's export mode writes.
    void exportWithoutDialog_data()
    {
        QTest::addColumn<QStringList>("kept"); // the form record's strings; none kept when empty
        QTest::addColumn<QString>("title");
        QTest::newRow("fresh_form") << QStringList() << "Equipment Maintenance Certificate";
        QStringList kept;
        // Fills the record with null strings up to its full number, so that the entries set below
        // land at their fixed places: 0 is the template name, 1 the title, 13 a date format and 19
        // the language.
        for (int i = 0; i < CertificateFormRecord::StringCount; ++i)
            kept << QString();
        kept[0] = QStringLiteral("Standard");
        kept[1] = QStringLiteral("Kept & <title>");
        kept[13] = QStringLiteral("yyyy/MM/dd");
        kept[19] = QStringLiteral("English");
        QTest::newRow("kept_form") << kept << "Kept & <title>";
        // Neither this name nor this language exists among the templates, so both ways of
        // exporting have to fall back to the same one, while the title is still taken from the
        // record.
        kept[0] = QStringLiteral("Gone");
        kept[19] = QStringLiteral("Klingon");
        QTest::newRow("kept_template_gone") << kept << "Kept & <title>";
    }
    void exportWithoutDialog()
    {
        QFETCH(QStringList, kept);
        QFETCH(QString, title);
        // The fresh row stores nothing: init() removed the record, and the default title is
        // expected.
        if (!kept.isEmpty())
            Zv::Settings().setValue(QStringLiteral("win/Certificates"), CertificateFormRecord::write(kept));
        ModalAnswerer answerer;
        passOverProgress(answerer);
        const QString byDialog = m_out.filePath(QStringLiteral("by-dialog.pdf"));
        {
            // The scope ends before the second export, and the dialog's destructor writes the form
            // record again. exportFirst() therefore reads the record as the dialog left it.
            DialogCertificateGenerator dialog(QList<int>{1}, nullptr);
            dialog.setExportMode(true, byDialog);
            QVERIFY(dialog.exportCorvane());
        }
        const QString alone = m_out.filePath(QStringLiteral("alone.pdf"));
        QVERIFY(CertificatePrinter::exportFirst(1, alone, nullptr));
        const QString text = PdfTools::text(alone);
        // The fonts' "fi" ligature read back as the two letters.
        QVERIFY2(text.normalized(QString::NormalizationForm_KC).contains(title), qPrintable(text));
        // Compares the text and not the bytes, as two PDFs with the same pages can differ in
        // details such as their creation time.
        QCOMPARE(text, PdfTools::text(byDialog));
        QVERIFY(!CertificatePrinter::exportFirst(4, m_out.filePath(QStringLiteral("none.pdf")), nullptr));
        QVERIFY(!QFile::exists(m_out.filePath(QStringLiteral("none.pdf"))));
        QCOMPARE(answerer.unanswered(), 0);
    }

    void nothingToSave()
    {
        ModalAnswerer answerer;
        passOverProgress(answerer);
        // Asset 4 has no result set, so the dialog opens without a certificate although a template
        // exists. save() must then say so in a message rather than ask for a folder.
        DialogCertificateGenerator dialog(QList<int>{4}, nullptr);
        answerer.answer(QMessageBox::Ok);
        dialog.save();
        QCOMPARE(answerer.answered(), 1);
        QVERIFY(answerer.seenTexts().last().contains(QStringLiteral("no certificate")));
    }

    // A folder that cannot be made or written is named in one message after the run, each file
    // with the reason the system gave.
    void unwritableFolderReported_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        // The two rows fail at different steps: a folder cannot be made below something that is a
        // file, and a file cannot be made in a folder without write permission. The error number
        // picks the reason expected in the notice.
        QTest::newRow("folder_under_a_file") << "blocker" << int(ENOTDIR);
        QTest::newRow("read_only_folder") << "read_only" << int(EACCES);
    }
    void unwritableFolderReported()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        QString folder;
        if (kind == QLatin1String("blocker")) {
            const QString blocker = m_out.filePath(QStringLiteral("blocker"));
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            folder = blocker + QStringLiteral("/sub");
        } else {
            folder = m_out.filePath(QStringLiteral("read_only"));
            QVERIFY(QDir().mkpath(folder));
            // Reading and entering stay allowed, so the folder can still be listed at the end of
            // the test; creating files in it is what fails.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            // A superuser may write regardless of the permission bits, so the case cannot be
            // produced and the row is skipped instead of failing.
            if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
                QSKIP("The user may write into any folder (superuser).");
        }
        ModalAnswerer answerer;
        passOverProgress(answerer);
        JobReportCapture notices;
        DialogCertificateGenerator dialog(QList<int>{1, 2}, nullptr);
        dialog.setSaveInterval(0);
        answerSave(answerer, folder, QStringLiteral("c_$(NUM)"));
        dialog.save();
        QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, 60000);
        QCOMPARE(answerer.answered(), 1);
        const QString text = notices.texts().first();
        QVERIFY2(text.startsWith(QStringLiteral("No certificate was saved.")), qPrintable(text));
        // Built from the error number through Qt, so the expected wording follows the system's
        // language as the dialog's does.
        const QString reason = qt_error_string(error);
        // Both files must be listed with their full path, which shows that a failure of the first
        // does not end the run.
        for (const char* name : {"c_1.pdf", "c_2.pdf"})
            QVERIFY2(text.contains(QDir::toNativeSeparators(folder + QLatin1Char('/') + QLatin1String(name)) +
                                   QStringLiteral(": ") + reason),
                     qPrintable(text));
        QVERIFY(pdfs(folder).isEmpty());
    }

    // An empty name or folder is refused and the dialog stays open.
    void saveDialogRefusesEmpty_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty_name") << m_out.path() << "" << false;
        QTest::newRow("empty_folder") << "" << "c" << false;
        QTest::newRow("both") << m_out.path() << "c" << true;
    }
    void saveDialogRefusesEmpty()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        ModalAnswerer answerer;
        DialogSaveCertificate dialog(nullptr);
        dialog.findChild<QLineEdit*>(QStringLiteral("directory"))->setText(folder);
        dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(name);
        dialog.show();
        // A box is expected for the refused rows alone. The answer is queued before accept(),
        // which blocks in that box.
        if (!accepted)
            answerer.answer(QMessageBox::Ok);
        dialog.accept();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(answerer.answered(), accepted ? 0 : 1);
        // The path is joined from the fields whether or not they were accepted: an empty folder
        // with the name "c" gives "/c", and an empty name leaves the slash at the end.
        QCOMPARE(dialog.filePath(), folder + QLatin1Char('/') + name);
    }

    // At its first size the dialog shows the name pattern, the placeholders and their
    // descriptions whole.
    void saveDialogTextsWhole()
    {
        DialogSaveCertificate dialog(nullptr);
        dialog.show();
        // The sizes are final once the window is on the screen; measured earlier, texts could seem
        // cut that later fit.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(cutTexts(&dialog), QStringList());
        auto table = dialog.findChild<QTableWidget*>(QStringLiteral("macroTable"));
        QCOMPARE(cutCells(table, 0), QStringList());
        QCOMPARE(cutHeadings(table->verticalHeader()), QStringList());
        // The column reaches no further than the table shows.
        QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
    }

    // Insert puts the chosen placeholder at the cursor; the state record restores the fields.
    void saveDialogState()
    {
        {
            DialogSaveCertificate dialog(nullptr);
            auto name = dialog.findChild<QLineEdit*>(QStringLiteral("fileName"));
            // init() removed the dialog's record, so this is the default pattern.
            QCOMPARE(name->text(), QStringLiteral("certificate_$(NUM)_$(NAME)"));
            name->setText(QStringLiteral("ab"));
            // The cursor stands between the two letters and row 4 holds $(DATE), so inserting
            // gives "a$(DATE)b" and shows that the text goes in at the cursor, not at the end.
            name->setCursorPosition(1);
            auto table = dialog.findChild<QTableWidget*>(QStringLiteral("macroTable"));
            QCOMPARE(table->rowCount(), 10);
            table->selectRow(4);
            QMetaObject::invokeMethod(&dialog, "insertMacro");
            QCOMPARE(name->text(), QStringLiteral("a$(DATE)b"));
            dialog.findChild<QLineEdit*>(QStringLiteral("directory"))->setText(QStringLiteral("/d"));
        }
        // Read after the block, because the destructor writes the record. Just its end is
        // compared, since the geometry before it depends on the screen. The lengths are in bytes:
        // 4 for "/d" and hexadecimal 12, which is 18, for the nine characters of the name.
        const QByteArray state = Zv::Settings().value(QStringLiteral("win/DialogSaveCertificate")).toByteArray();
        // After the geometry: "/d", "a$(DATE)b" and file type 0, big-endian.
        QVERIFY(state.toHex().endsWith("00000004002f0064" "00000012" "00610024002800440041005400450029" "0062"
                                       "00000000"));
        DialogSaveCertificate again(nullptr);
        QCOMPARE(again.filePath(), QStringLiteral("/d/a$(DATE)b"));
    }
};

// The moc output has to be included below the class, since a class with Q_OBJECT declared in a
// source file has no header from which its meta-object code could be built separately.
ORVALIS_TEST_MAIN(TestCertificateGenerator)
#include "tst_certificategenerator.moc"
