// The certificate generator and its save dialog at their default sizes on an X server of the
// test's own (Xvfb): the notice of a family without a template, the save dialog and the message
// after saving are shown whole. Screenshots go to the test's folder (and to ORVALIS_KEEP_IMAGES
// when it names a folder).
#include "CertificateFixture.h"
#include "ChildAtDpi.h"
#include "JobReportCapture.h"
#include "ModalAnswerer.h"
#include "TestHarness.h"
#include "VirtualXServer.h"

#include "certificates/CertificateStartingTemplates.h"
#include "certificates/DialogCertificateGenerator.h"
#include "certificates/DialogSaveCertificate.h"
#include "core/Accessors.h"
#include "support/Settings.h"
#include "transfer/DialogProgress.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {
void installTemplates()
{
    const QString templates = dataFolderPath() + QStringLiteral("/Certificates/Templates");
    QDir(templates).removeRecursively();
    CertificateStartingTemplates::install(templates);
}
} // namespace

// The generator of a certificate of several pages opened on this screen (QT_FONT_DPI as the
// parent set it), its form's texts longer than their fields: prints where the preview shows
// page 1 and what each field shows; 0 when the preview opens at the top of page 1 and every
// field at the beginning of its text.
ORVALIS_CHILD_CASE(openedOnThisScreen)
{
    installTemplates();
    AssetsTestDatabase db;
    if (!db.open(QStringLiteral("screen.db")) || !db.run(certificateFixtureRows()))
        return 4;
    ModalAnswerer answerer;
    answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
    DialogCertificateGenerator dialog(QList<int>{1, 2}, nullptr);
    dialog.show();
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    auto* view = preview->findChild<QGraphicsView*>();
    if (!QTest::qWaitForWindowExposed(&dialog) || !QTest::qWaitFor([preview]() { return preview->pageCount() > 1; }, 60000))
        return 4;
    QApplication::processEvents();
    // The pages stand one below the other; page 1 is the highest.
    double pageTop = 1e9;
    for (QGraphicsItem* item : view->scene()->items())
        pageTop = qMin(pageTop, item->sceneBoundingRect().top());
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    std::printf("dpi %d, page 1 at %.1f, shown from %.1f to %.1f\n", dialog.logicalDpiY(), pageTop, shown.top(),
                shown.bottom());
    // Within two of the screen's pixels.
    const double pixel = 1.0 / view->transform().m22();
    int status = shown.top() <= pageTop + 2 * pixel && shown.bottom() > pageTop ? 0 : 1;
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
        if (!field->isVisible() || field->text().isEmpty())
            continue;
        const bool longer = field->fontMetrics().horizontalAdvance(field->text()) > field->contentsRect().width();
        std::printf("%s: %s%s\n", qPrintable(field->objectName()), field->cursorPosition() == 0 ? "beginning" : "end",
                    longer ? ", longer than the field" : "");
        // A text longer than its field shows from where the cursor stands.
        if (longer && field->cursorPosition() != 0)
            status = 1;
    }
    std::fflush(stdout);
    return status;
}

class TestCertificateWindows : public QObject
{
    Q_OBJECT
private:
    AssetsTestDatabase m_db;
    QTemporaryDir m_out;

    void screenshot(const QString& name, QWidget* window)
    {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->repaint();
        QApplication::sync();
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QDir(m_out.path()).filePath(name + QStringLiteral(".png"))));
        const QString keep = qEnvironmentVariable("ORVALIS_KEEP_IMAGES");
        if (!keep.isEmpty())
            shot.save(QDir(keep).filePath(name + QStringLiteral(".png")));
    }

    // A label shows its whole text when it is as wide as it asks and as high as that width needs.
    static void shownWhole(const QLabel* label)
    {
        QVERIFY(label->isVisible());
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QStringLiteral("%1 of %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
    }

private slots:
    void init()
    {
        Zv::Settings().remove(QStringLiteral("win/Certificates"));
        Zv::Settings().remove(QStringLiteral("win/DialogSaveCertificate"));
        const QString templates = dataFolderPath() + QStringLiteral("/Certificates/Templates");
        QDir(templates).removeRecursively();
        QCOMPARE(CertificateStartingTemplates::install(templates), 10);
        // The newer defibrillator analyser's family has no template here.
        QVERIFY(QDir(templates + QStringLiteral("/Halvern Dextan DX7")).removeRecursively());
        QVERIFY(m_db.open(QStringLiteral("windows.db")));
        QVERIFY(m_db.run(certificateFixtureRows()));
    }
    void cleanup() { m_db.close(); }

    // On a screen of 96 and of 144 dpi the preview opens at the top of page 1, and the form's
    // fields show the beginnings of their texts.
    void openedAtTheTop_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 dpi") << 96;
        QTest::newRow("144 dpi") << 144;
    }
    void openedAtTheTop()
    {
        QFETCH(int, dpi);
        const TestHarness::ChildResult child = TestHarness::runChildAtDpi(dpi, QStringLiteral("openedOnThisScreen"), {}, 120000);
        QVERIFY(child.finished);
        QVERIFY2(child.out.contains(QByteArray("dpi ") + QByteArray::number(dpi)), child.out.constData());
        QVERIFY2(child.exitCode == 0, (child.out + child.err.right(2000)).constData());
    }

    void generatorAndSave()
    {
        // The notice after the save in its box, as the user reads it.
        ShowJobReportBoxes boxes;
        ModalAnswerer answerer;
        answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
        DialogCertificateGenerator dialog(QList<int>{1, 3}, nullptr);
        dialog.setSaveInterval(0);
        QCOMPARE(dialog.size(), QSize(841, 691));
        dialog.show();
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        QTRY_VERIFY_WITH_TIMEOUT(preview->pageCount() >= 1, 60000);
        screenshot(QStringLiteral("certificate-generator"), &dialog);
        shownWhole(dialog.findChild<QLabel*>(QStringLiteral("templateNotice")));
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->isVisible())
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        }

        // The save dialog at its default size, then the one message after the run: the file that
        // could not be written with its reason, and the family without a template.
        const QString blocker = m_out.filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        answerer.answerWith([this, blocker](QWidget* widget) {
            auto* save = qobject_cast<DialogSaveCertificate*>(widget);
            QVERIFY(save);
            QCOMPARE(save->size(), QSize(511, 358));
            screenshot(QStringLiteral("certificate-save"), save);
            save->findChild<QLineEdit*>(QStringLiteral("directory"))->setText(blocker + QStringLiteral("/sub"));
            save->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        answerer.answerWith([this](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            QVERIFY(box);
            screenshot(QStringLiteral("certificate-save-report"), box);
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (label->isVisible() && !label->text().isEmpty())
                    shownWhole(label);
            }
            box->accept();
        });
        dialog.save();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), 2, 60000);
        QCOMPARE(answerer.unanswered(), 0);
    }
};

ORVALIS_TEST_MAIN_PREPARED(TestCertificateWindows, startVirtualXServer)

#include "tst_certificatewindows.moc"
