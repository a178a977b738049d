// The harness's answerer of modal windows: an answer meets its window as a user does, shown and
// active with the keyboard focus in place, however soon after its show the answerer looks.

#include "FileDialogAnswers.h"
#include "ModalAnswerer.h"
#include "TestHarness.h"

#include "support/DialogFile.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A dialog with a name box that takes the focus when the dialog is shown, under `fields` more
// fields: many fields make a dialog that takes long to build and lay out, so that the answerer
// looks at it long after its last look.
std::unique_ptr<QDialog> dialogWithFields(int fields)
{
    auto dialog = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(dialog.get());
    auto* name = new QLineEdit(dialog.get());
    name->setObjectName(QStringLiteral("name"));
    layout->addWidget(name);
    for (int i = 0; i < fields; ++i)
        layout->addWidget(new QSpinBox(dialog.get()));
    name->setFocus();
    return dialog;
}

} // namespace

class TestModalAnswerer : public QObject
{
    Q_OBJECT
private slots:
    void answerMeetsTheWindowActive_data();
    void answerMeetsTheWindowActive();
    void fileDialogTakesTheTypedName_data();
    void fileDialogTakesTheTypedName();
    void windowNeverActiveIsGivenUp();
};

void TestModalAnswerer::answerMeetsTheWindowActive_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("small_dialog") << "small";
    QTest::newRow("dialog_slow_to_build") << "slow";
    QTest::newRow("file_dialog") << "file";
    QTest::newRow("message_box") << "box";
}

void TestModalAnswerer::answerMeetsTheWindowActive()
{
    QFETCH(QString, kind);
    ModalAnswerer answerer;
    QString state;
    answerer.answerWith([&state](QWidget* w) {
        // What a user's key press would reach, and whether the window is the one active.
        QWidget* focus = QApplication::focusWidget();
        state = QStringLiteral("active %1, focus %2")
                    .arg(QApplication::activeWindow() == w ? "yes" : "no",
                         focus && focus == w->focusWidget() ? "in the window" : "elsewhere");
        QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
    });
    // Each is built and shown with no event processed since the answerer's start.
    if (kind == QLatin1String("file")) {
        QTemporaryDir folder;
        Zv::DialogFile::getOpenFileName(nullptr, QStringLiteral("Open"), folder.path(), QStringLiteral("Any (*)"),
                                        nullptr, QFileDialog::DontUseNativeDialog);
    } else if (kind == QLatin1String("box")) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Question"), QStringLiteral("Go on?"),
                        QMessageBox::Yes | QMessageBox::No);
        box.exec();
    } else {
        dialogWithFields(kind == QLatin1String("slow") ? 2000 : 0)->exec();
    }
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(state, QStringLiteral("active yes, focus in the window"));
}

// A chooser's name box takes the typed name whether it has the keyboard focus or not, as the
// user's Open then finds it.
void TestModalAnswerer::fileDialogTakesTheTypedName_data()
{
    QTest::addColumn<bool>("nameBoxFocused");
    QTest::newRow("name_box_focused") << true;
    QTest::newRow("focus_elsewhere") << false;
}

void TestModalAnswerer::fileDialogTakesTheTypedName()
{
    QFETCH(bool, nameBoxFocused);
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("chosen.db"));
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    ModalAnswerer answerer;
    bool focused = false;
    answerer.answerWith([&](QWidget* w) {
        auto* nameBox = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameBox);
        if (!nameBoxFocused)
            nameBox->clearFocus();
        focused = nameBox->hasFocus();
        typeFileName(w, chosen);
    });
    const QString result = Zv::DialogFile::getOpenFileName(nullptr, QStringLiteral("Open"), folder.path(),
                                                           QStringLiteral("Databases (*.db)"), nullptr,
                                                           QFileDialog::DontUseNativeDialog);
    QCOMPARE(focused, nameBoxFocused);
    QCOMPARE(result, chosen);
}

// A modal window the window system never makes the active window is not answered: it is given
// up after the grace period, said, and its answer kept for the next.
void TestModalAnswerer::windowNeverActiveIsGivenUp()
{
    ModalAnswerer answerer;
    answerer.setGraceMs(0);
    answerer.answer(QMessageBox::Ok);
    QWidget tip(nullptr, Qt::ToolTip);
    tip.setWindowTitle(QStringLiteral("Tip"));
    tip.setWindowModality(Qt::ApplicationModal);
    QTest::ignoreMessage(QtWarningMsg, "ModalAnswerer: never shown as the active window: QWidget \"Tip\"");
    tip.show();
    QTRY_VERIFY(!tip.isVisible());
    QCOMPARE(answerer.unanswered(), 1);
    QCOMPARE(answerer.answered(), 0);
    QVERIFY(!answerer.queueEmpty());
}

ORVALIS_TEST_MAIN(TestModalAnswerer)
#include "tst_modalanswerer.moc"
