// What a first day meets, on a 1024 by 768 screen under a window manager (openbox on an X server of
// the test's own, Xvfb), each window at its default size: the asset's Test Sequence tab with a TX8+
// sequence, the older defibrillator analyser's step in the sequence editor, the asset table's
// re-test date column and the message for a file of another kind.
// Each lies on the screen with its frame and shows its texts whole; a screenshot of each goes to
// the test's folder (and to ORVALIS_KEEP_IMAGES when it names a folder).
#include "CutTexts.h"
#include "ModalAnswerer.h"
#include "ScreenShot.h"
#include "ShowReportDialogs.h"
#include "TestHarness.h"
#include "VirtualXServer.h"
#include "WindowFrame.h"
#include "assets/AssetsTestDatabase.h"

#include "assets/AssetQueryModel.h"
#include "assets/AssetTableView.h"
#include "assets/DateTimeDelegate.h"
#include "assets/InstrumentTypeComboBox.h"
#include "assets/TestSequenceTab.h"
#include "sequences/DialogTestSequence.h"
#include "shell/AssetTabServices.h"
#include "shell/EsaStepEditorServices.h"
#include "support/Settings.h"
#include "testerdata/PnqSequenceElements.h"
#include "transfer/DialogProgress.h"
#include "transfer/FileDownload.h"
#include "transfer/DownloadSummary.h"

#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// A TX8+ sequence: insulation at 50 V, the IEC wiring test, a visual test, each as written new.
QByteArray tx8PlusSteps()
{
    QByteArray blob;
    QDataStream stream(&blob, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    for (int id : {208, 145, 1}) {
        std::unique_ptr<Zv::PnqTestSequenceElement> element(Zv::createSequenceElement(quint8(id)));
        element->write(stream, true);
    }
    return blob;
}

} // namespace

class TestTypesScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
        QVERIFY(m_out.isValid());
        registerAssetTabServices();
        registerEsaStepEditorServices();
        for (const char* key : {"win/TestSequence", "win/AssetTableView"})
            Zv::Settings().remove(QLatin1String(key));
    }

    void init() { QVERIFY(m_db.open(QStringLiteral("screen%1.db").arg(++m_files))); }
    void cleanup() { m_db.close(); }

    // The tab of an asset whose sequence a TX8+ download filed shows that type, whole, and every
    // step of it.
    void assetTabShowsTheStoredType()
    {
        QVERIFY(m_db.run({QStringLiteral("INSERT INTO Equipment (Id, EquipmentClass) VALUES (1, 2)"),
                          QStringLiteral("INSERT INTO Asset (Id, Name, EquipmentId) VALUES (4, 'Asset 4', 1), "
                                         "(5, 'Asset 5', NULL)"),
                          QStringLiteral("INSERT INTO TestSequence (Name, AssetId, Data, InstrumentType) VALUES "
                                         "('Electrical Safety Class I2', 4, x'%1', 2048), "
                                         "('Presk set', 5, x'0201', 4)")
                              .arg(QString::fromLatin1(tx8PlusSteps().toHex()))}));
        TestSequenceTab tab;
        tab.resize(800, 500);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QTRY_VERIFY(isFramed(&tab));
        tab.setAsset(5, true);
        tab.setAsset(4, true);
        auto* type = tab.findChild<InstrumentTypeComboBox*>(QStringLiteral("instrumentType"));
        QCOMPARE(type->instrumentType(), 2048);
        QCOMPARE(type->currentText(), QStringLiteral("Halvern TX8+ (as stored)"));
        QCOMPARE(tab.findChild<QLineEdit*>(QStringLiteral("name"))->text(),
                 QStringLiteral("Electrical Safety Class I2"));
        QByteArray shown;
        QMetaObject::invokeMethod(tab.sequenceEditor(), "data", Q_RETURN_ARG(QByteArray, shown));
        QCOMPARE(shown.toHex(), tx8PlusSteps().toHex());
        // The steps come into view once the tab's events have run, as they do for a user.
        QWidget* steps = tab.findChild<QWidget*>(QStringLiteral("sequenceElementsList"));
        QVERIFY(steps);
        QTRY_COMPARE(visibleSteps(steps), 3);
        QTRY_VERIFY(screenArea(&tab).contains(framed(&tab)));
        QVERIFY(!saveScreenshot(&tab, m_out.path(), QStringLiteral("asset-tab-tx8plus-1024x768")).isNull());
        QCOMPARE(cutTexts(&tab), QStringList());
        QStyleOptionComboBox option;
        option.initFrom(type);
        const QRect field =
            type->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, type);
        QVERIFY2(type->fontMetrics().horizontalAdvance(type->currentText()) <= field.width(),
                 qPrintable(type->currentText() + QStringLiteral(" in %1 pixels").arg(field.width())));
    }

    // The older defibrillator analyser's step opened in the sequence editor: its fields shown as
    // read-only, the nominal energy in joules.
    void energyStepShownReadOnly()
    {
        QByteArray name(26, '\0');
        name.replace(0, 10, "Defib 200J");
        const QByteArray step = QByteArray::fromHex("2a e5 1a000000") + name
            + QByteArray::fromHex("32 c800 aa00 e600 03 3c00 01 00 00 00");
        QVERIFY(m_db.run(QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, "
                                        "InstrumentType) VALUES (1, 'Defib', 0, x'%1', 256)")
                             .arg(QString::fromLatin1(step.toHex()))));
        DialogTestSequence dialog(DialogTestSequence::GlobalSequence, 1, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(isFramed(&dialog));
        auto* details = dialog.findChild<QToolButton*>(QStringLiteral("detailsBtn"));
        QVERIFY(details);
        details->click();
        QWidget* energy = dialog.findChild<QWidget*>(QStringLiteral("TestSequenceWidgetENERGY"));
        QVERIFY(energy);
        QTRY_VERIFY(energy->isVisible());
        QTRY_VERIFY(screenArea(&dialog).contains(framed(&dialog)));
        QVERIFY(!saveScreenshot(&dialog, m_out.path(), QStringLiteral("energy-step-1024x768")).isNull());
        QCOMPARE(cutTexts(&dialog), QStringList());
        QStringList labels;
        for (QLabel* label : energy->findChildren<QLabel*>())
            labels << label->text();
        QVERIFY2(labels.contains(QStringLiteral("Nominal Energy (J):")), qPrintable(labels.join('|')));
        for (QLineEdit* field : energy->findChildren<QLineEdit*>()) {
            QCOMPARE(field->focusPolicy(), Qt::NoFocus);
            QCOMPARE(field->palette().color(QPalette::Base), field->palette().color(QPalette::Window));
        }
    }

    // The asset table of a window filling the screen, without widths kept from an earlier run:
    // "No Test Scheduled" whole in its column.
    void noTestScheduledWhole()
    {
        QVERIFY(m_db.run({QStringLiteral("INSERT INTO Asset (Id, Name, LatestResultSetId, RetestPeriod) VALUES "
                                         "(1, 'Pump 1', 1, NULL), (2, 'Pump 2', 2, 12)"),
                          QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES "
                                         "(1, 1, 1, '2024-05-03T10:20:30'), (2, 2, 1, '2024-05-03T10:20:30')"),
                          QStringLiteral("UPDATE Asset SET RetestDate='2025-05-03T10:20:30' WHERE Id=2")}));
        AssetQueryModel model;
        DateTimeDelegate dates;
        AssetTableView table;
        table.setAssetModel(&model);
        table.setItemDelegateForColumn(AssetQueryModel::LastTestColumn, &dates);
        table.setItemDelegateForColumn(AssetQueryModel::RetestDateColumn, &dates);
        table.resize(700, 300);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QTRY_VERIFY(isFramed(&table));
        table.showAllAssets();
        table.scrollTo(model.index(0, AssetQueryModel::RetestDateColumn));
        QTRY_VERIFY(screenArea(&table).contains(framed(&table)));
        QVERIFY(!saveScreenshot(&table, m_out.path(), QStringLiteral("retest-date-column-1024x768")).isNull());
        QCOMPARE(cutCells(&table, AssetQueryModel::RetestDateColumn), QStringList());
    }

    // An infusion analyser's data file chosen for a tester's download: one message, on the
    // screen whole, saying what the file is and which instrument type reads it.
    void fileOfAnotherKindTold()
    {
        const QString path = m_out.filePath(QStringLiteral("pump.kvdn"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromHex("01000000"));
        }
        ShowReportDialogs shown;
        ModalAnswerer answerer;
        // The download's own progress window may come up first on a busy machine: the answer
        // is for the box.
        answerer.passOver([](QWidget* widget) {
            return ModalAnswerer::isProgramBusyDialog(widget) || qobject_cast<DialogProgress*>(widget) != nullptr;
        });
        QString text;
        bool whole = false;
        answerer.answerWith([this, &text, &whole](QWidget* box) {
            QTRY_VERIFY(isFramed(box));
            QTRY_VERIFY(screenArea(box).contains(framed(box)));
            saveScreenshot(box, m_out.path(), QStringLiteral("file-of-another-kind-1024x768"));
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->isVisible() && label->text().contains(QStringLiteral("pump.kvdn")))
                    text = label->text();
            whole = cutTexts(box).isEmpty();
            QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
        });
        DownloadSummary summary;
        FileDownload download(path, &summary);
        download.start();
        QCOMPARE(answerer.answered(), 1);
        QVERIFY2(text.startsWith(QStringLiteral("The file \"%1\" is an infusion analyser's data file (.kvdn)")
                                     .arg(QDir::toNativeSeparators(path))),
                 qPrintable(text));
        QVERIFY(whole);
        QCOMPARE(summary.ending, int(DownloadSummary::NotStarted));
    }

private:
    QRect screenArea(const QWidget* window) const { return window->screen()->availableGeometry(); }
    // The step frames of a sequence editor's list that are shown.
    static int visibleSteps(QWidget* list)
    {
        int shown = 0;
        for (QWidget* step : list->findChildren<QWidget*>(QStringLiteral("TestSequenceWidgetContainer"),
                                                          Qt::FindDirectChildrenOnly))
            shown += step->isVisible() ? 1 : 0;
        return shown;
    }

    AssetsTestDatabase m_db;
    QTemporaryDir m_out;
    int m_files = 0;
};

ORVALIS_TEST_MAIN_PREPARED(TestTypesScreen, startVirtualXServerWithWindowManager)

#include "tst_typesscreen.moc"
