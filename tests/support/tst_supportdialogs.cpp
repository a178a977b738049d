/*
 * Tests the support code for percent references in paths, the file dialogs that expand them,
 * connection strings and the prompt that edits them. Token splitting and string parsing are
 * checked directly from data tables. Dialog tests first queue handlers on a ModalAnswerer and then
 * make the blocking call; the handlers act on the open dialog and copy what they see into locals,
 * which are compared after the call returns. The folder tree and the environment variables set up
 * in initTestCase are shared, so the reference and dialog tests depend on it having run.
 */
#include "FileDialogAnswers.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "TestHarness.h"

#include "support/ConnectionString.h"
#include "support/DialogFile.h"
#include "support/OleDbPrompt.h"
#include "support/PercentTokens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QThread>

// Lets a token list be used as a column type in the test data table, which addColumn and QFETCH
// need. It has to stand at global scope, ahead of its first use.
Q_DECLARE_METATYPE(QList<Zv::PercentToken>)

namespace {
Zv::PercentToken lit(const char* text)
{
    return {Zv::PercentToken::Literal, QString::fromUtf8(text)};
}
Zv::PercentToken ref(const char* text)
{
    return {Zv::PercentToken::Reference, QString::fromUtf8(text)};
}

// Builds the failure text for splitTokens, since a token list has no printable form of its own.
// The tokens of "a%HOME%b" come out as L:'a' R:'HOME' L:'b'.
QString describe(const QList<Zv::PercentToken>& tokens)
{
    QStringList parts;
    // Both values go into one arg() call, which replaces in a single pass. With two chained calls
    // a token text containing "%2" would be taken for a place marker.
    for (const auto& t : tokens)
        parts << QStringLiteral("%1:'%2'").arg(t.kind == Zv::PercentToken::Literal ? "L" : "R", t.text);
    return parts.join(QLatin1Char(' '));
}

// Types a name into the file name box of the program's own file dialog and presses accept.
void typeAndAccept(QWidget* w, const QString& text)
{
    // On any other kind of widget this records a failure naming the actual class and leaves the
    // helper, so nothing is typed into the wrong dialog.
    QVERIFY2(qobject_cast<Zv::DialogFile*>(w), w->metaObject()->className());
    typeFileName(w, text);
}

// Resolves symbolic links and dot segments so that two spellings of one folder compare equal. The
// result is empty if the folder does not exist.
QString canonicalDir(const QString& path)
{
    return QDir(path).canonicalPath();
}
} // namespace

// Qt Test runs the private slots in the order declared here and feeds a slot from the one with the
// same name plus "_data". Renaming a test therefore means renaming its data slot too.
class TestSupportDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void splitTokens_data();
    void splitTokens();
    void expandReferences_data();
    void expandReferences();
    void openDialogFollowsReferenceToFolder();
    void openDialogFolderBelowReference();
    void saveDialogReportsFilter();
    void directoryChooserDoesNotNavigate();
    void cancelReturnsEmpty_data();
    void cancelReturnsEmpty();
    void connectionStringRoundTrip_data();
    void connectionStringRoundTrip();
    void connectionStringValueRoundTrip_data();
    void connectionStringValueRoundTrip();
    void promptRoundTrip_data();
    void promptRoundTrip();
    void promptEdits();
    void promptIntegratedSecurityDropsLogin();
    void promptCancelKeepsString();
    void promptOffGuiThread();

private:
    // Folder all file tests work in, set once by initTestCase and only read afterwards.
    QString m_dir;
};

// Runs once before the other slots. It builds the folder tree and gives the variables one value
// for each case of reference expansion: an absolute folder, plain text, a relative path and an
// empty value.
void TestSupportDialogs::initTestCase()
{
    m_dir = TestHarness::rootDir() + QStringLiteral("/files");
    // mkpath creates the missing parents as well, so this one call makes both m_dir and its
    // subfolder.
    QDir().mkpath(m_dir + QStringLiteral("/sub"));
    QFile f(m_dir + QStringLiteral("/sub/existing.db"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    // encodeName turns the path into the 8-bit form the system uses for file names, as qputenv
    // takes bytes and not a QString.
    qputenv("ORV_TEST_DIR", QFile::encodeName(m_dir));
    qputenv("ORV_TEST_TEXT", "value");
    qputenv("ORV_TEST_RELATIVE", "files");
    qputenv("ORV_TEST_EMPTY", "");
    // Removed explicitly in case the environment the tests are started from defines it; the bare
    // name case needs it unset.
    qunsetenv("ORV_NO_SUCH_VAR");
}

// Rows fix how text is cut into literals and references. Delimiters never appear in the tokens,
// and no empty literal is produced, neither at the ends nor between two adjacent references.
void TestSupportDialogs::splitTokens_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("keepEmpty");
    QTest::addColumn<QList<Zv::PercentToken>>("tokens");

    const QString pc = QStringLiteral("%");
    QTest::newRow("empty_text") << QString() << pc << pc << true << QList<Zv::PercentToken>();
    QTest::newRow("no_reference") << "C:/data/file.db" << pc << pc << true << QList<Zv::PercentToken>{lit("C:/data/file.db")};
    QTest::newRow("reference_between_literals") << "a%HOME%b" << pc << pc << true
                                                << QList<Zv::PercentToken>{lit("a"), ref("HOME"), lit("b")};
    QTest::newRow("whole_text_is_reference") << "%TEMP%" << pc << pc << true << QList<Zv::PercentToken>{ref("TEMP")};
    QTest::newRow("adjacent_references") << "%A%%B%" << pc << pc << true << QList<Zv::PercentToken>{ref("A"), ref("B")};
    // An opening delimiter with no closing one is dropped and the rest becomes a literal of its
    // own: "x%TAIL" gives "x" and "TAIL", not one joined token.
    QTest::newRow("unclosed_reference") << "x%TAIL" << pc << pc << true << QList<Zv::PercentToken>{lit("x"), lit("TAIL")};
    QTest::newRow("open_at_end") << "x%" << pc << pc << true << QList<Zv::PercentToken>{lit("x")};
    QTest::newRow("empty_reference_kept") << "x%%y" << pc << pc << true
                                          << QList<Zv::PercentToken>{lit("x"), ref(""), lit("y")};
    // With keepEmpty false the empty reference vanishes, but the literals on either side of it
    // stay two tokens and are not merged.
    QTest::newRow("empty_reference_dropped") << "x%%y" << pc << pc << false << QList<Zv::PercentToken>{lit("x"), lit("y")};
    QTest::newRow("reference_then_unclosed") << "%A%b%c" << pc << pc << true
                                             << QList<Zv::PercentToken>{ref("A"), lit("b"), lit("c")};
    QTest::newRow("long_delimiters") << "a${X}b${}c" << "${" << "}" << false
                                     << QList<Zv::PercentToken>{lit("a"), ref("X"), lit("b"), lit("c")};
    // Here "</a>" does not end the reference, because delimiters match by exact case. The text
    // runs on to "</A>" and keeps the lower case tag inside it.
    QTest::newRow("delimiters_case_sensitive") << "<A>x</a>y</A>" << "<A>" << "</A>" << true
                                               << QList<Zv::PercentToken>{ref("x</a>y")};
}

void TestSupportDialogs::splitTokens()
{
    QFETCH(QString, text);
    QFETCH(QString, open);
    QFETCH(QString, close);
    QFETCH(bool, keepEmpty);
    QFETCH(QList<Zv::PercentToken>, tokens);
    const QList<Zv::PercentToken> got = Zv::splitPercentTokens(text, open, close, keepEmpty);
    QVERIFY2(got == tokens, qPrintable(describe(got)));
}

// A value that is an absolute folder discards everything expanded before it, while other values
// are appended in place. So "/anything/%ORV_TEST_DIR%/sub" loses "/anything/" and ends as the test
// folder plus "/sub".
void TestSupportDialogs::expandReferences_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expanded");
    const QString dir = TestHarness::rootDir() + QStringLiteral("/files");
    // An unset variable leaves its name without the percent signs, whereas the row with an empty
    // value leaves nothing at all.
    QTest::newRow("unset_gives_bare_name") << "a%ORV_NO_SUCH_VAR%b" << "aORV_NO_SUCH_VARb";
    QTest::newRow("folder_replaces_prefix") << "/anything/%ORV_TEST_DIR%/sub" << dir + "/sub";
    QTest::newRow("text_value_appended") << "pre/%ORV_TEST_TEXT%/post" << "pre/value/post";
    QTest::newRow("relative_folder_appended") << "/x/%ORV_TEST_RELATIVE%" << "/x/files";
    QTest::newRow("empty_value_appended") << "a%ORV_TEST_EMPTY%b" << "ab";
    QTest::newRow("empty_reference") << "a%%b" << "ab";
    QTest::newRow("unclosed_reference") << "/x/%ORV_TEST_DIR" << "/x/ORV_TEST_DIR";
    // The text value first gives "value/", then the folder replaces that, so only the folder
    // remains.
    QTest::newRow("later_folder_wins") << "%ORV_TEST_TEXT%/%ORV_TEST_DIR%" << dir;
}

void TestSupportDialogs::expandReferences()
{
    QFETCH(QString, path);
    QFETCH(QString, expanded);
    QCOMPARE(Zv::DialogFile::expandReferences(path), expanded);
}

// One dialog is accepted three times: the reference moves it to the test folder, "sub" moves it
// one level down, and only the file name closes it with a result.
void TestSupportDialogs::openDialogFollowsReferenceToFolder()
{
    ModalAnswerer answerer;
    QString shownDir;
    // Handlers are queued before the dialog opens because getOpenFileName blocks until it is
    // closed. They are used up in the order they were added.
    answerer.answerWith([](QWidget* w) { typeAndAccept(w, QStringLiteral("%ORV_TEST_DIR%")); });
    answerer.answerWith([&](QWidget* w) {
        // Still open, now showing the referenced folder.
        shownDir = static_cast<Zv::DialogFile*>(w)->directory().absolutePath();
        typeAndAccept(w, QStringLiteral("sub"));
    });
    answerer.answerWith([](QWidget* w) { typeAndAccept(w, QStringLiteral("existing.db")); });
    // The dialog starts in the home folder, so finding it in the test folder later proves that the
    // reference moved it. The Qt dialog is requested because its child widgets can be reached from
    // the handlers; a native one has none to find.
    const QString result = Zv::DialogFile::getOpenFileName(nullptr, QStringLiteral("Open"), QDir::homePath(),
                                                           QStringLiteral("Databases (*.db)"), nullptr,
                                                           QFileDialog::DontUseNativeDialog);
    // Three answers show that neither folder name closed the dialog early.
    QCOMPARE(answerer.answered(), 3);
    QCOMPARE(canonicalDir(shownDir), canonicalDir(m_dir));
    QCOMPARE(QFileInfo(result).canonicalFilePath(), QFileInfo(m_dir + QStringLiteral("/sub/existing.db")).canonicalFilePath());
}

// Text after a reference counts too: the dialog must land in "sub" below the referenced folder,
// not in the folder itself. The second handler then cancels, which must give an empty result even
// though the dialog has already navigated.
void TestSupportDialogs::openDialogFolderBelowReference()
{
    ModalAnswerer answerer;
    QString shownDir;
    QString title;
    answerer.answerWith([&](QWidget* w) {
        title = w->windowTitle();
        QCOMPARE(static_cast<Zv::DialogFile*>(w)->fileMode(), QFileDialog::ExistingFile);
        typeAndAccept(w, QStringLiteral("/anything/%ORV_TEST_DIR%/sub"));
    });
    answerer.answerWith([&](QWidget* w) {
        shownDir = static_cast<Zv::DialogFile*>(w)->directory().absolutePath();
        static_cast<QDialog*>(w)->reject();
    });
    const QString result = Zv::DialogFile::getOpenFileName(nullptr, QStringLiteral("Open SQLite Database"), QDir::homePath(),
                                                           QStringLiteral("SQLite Database (*.db)"), nullptr,
                                                           QFileDialog::DontUseNativeDialog);
    QCOMPARE(title, QStringLiteral("Open SQLite Database"));
    QCOMPARE(canonicalDir(shownDir), canonicalDir(m_dir + QStringLiteral("/sub")));
    QVERIFY(result.isEmpty());
}

// Checks what goes into the save dialog (mode, start name, preselected filter) and what comes out
// of it (path and chosen filter).
void TestSupportDialogs::saveDialogReportsFilter()
{
    ModalAnswerer answerer;
    QString startName;
    // Starts as the opposite of the expected mode, so the comparison below fails if the handler
    // never ran.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    answerer.answerWith([&](QWidget* w) {
        auto* dialog = static_cast<Zv::DialogFile*>(w);
        mode = dialog->acceptMode();
        startName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        typeAndAccept(w, QStringLiteral("new.txt"));
    });
    // Passed by pointer as both input and output. It names the second filter in the list, so a
    // dialog that ignored it and fell back to the first would report the SQL filter instead.
    QString filter = QStringLiteral("Text files (*.txt)");
    const QString result = Zv::DialogFile::getSaveFileName(nullptr, QStringLiteral("Save"), m_dir + QStringLiteral("/start.sql"),
                                                           QStringLiteral("SQL files (*.sql);;Text files (*.txt)"), &filter,
                                                           QFileDialog::DontUseNativeDialog);
    QCOMPARE(mode, QFileDialog::AcceptSave);
    // Only the base name is compared, which leaves the suffix shown in the box open, as the start
    // name ends in .sql while the text filter is selected.
    QCOMPARE(QFileInfo(startName).completeBaseName(), QStringLiteral("start"));
    // The typed name has no folder, so it must resolve against the folder part of the start path.
    QCOMPARE(QFileInfo(result).absolutePath(), QFileInfo(m_dir).absoluteFilePath());
    QCOMPARE(QFileInfo(result).fileName(), QStringLiteral("new.txt"));
    QCOMPARE(filter, QStringLiteral("Text files (*.txt)"));
}

void TestSupportDialogs::directoryChooserDoesNotNavigate()
{
    // A directory chooser leaves references to the standard accept, which does not know them:
    // it says so, and the dialog stays open where it was.
    Zv::DialogFile dialog;
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    dialog.setDirectory(m_dir);
    dialog.show();
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    edit->setText(QStringLiteral("%ORV_TEST_DIR%"));
    ModalAnswerer answerer;
    // Queued before accept(), since the "Directory not found" message box blocks inside that call
    // until it is answered.
    answerer.answer(QMessageBox::Ok);
    dialog.accept();
    QCOMPARE(answerer.answered(), 1);
    QVERIFY(answerer.seenTexts().value(0).contains(QStringLiteral("Directory not found")));
    QVERIFY(dialog.isVisible());
    QCOMPARE(canonicalDir(dialog.directory().absolutePath()), canonicalDir(m_dir));

    // A plain folder name is chosen, not entered.
    edit->setText(QStringLiteral("sub"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(canonicalDir(dialog.selectedFiles().value(0)), canonicalDir(m_dir + QStringLiteral("/sub")));
}

void TestSupportDialogs::cancelReturnsEmpty_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("directory") << 0;
    QTest::newRow("open") << 1;
    QTest::newRow("save") << 2;
}

// Cancels each of the three static functions in turn. The result must be empty and the caller's
// filter unchanged; the directory chooser takes no filter, so there the last check holds by
// itself.
void TestSupportDialogs::cancelReturnsEmpty()
{
    QFETCH(int, which);
    ModalAnswerer answerer;
    answerer.answerWith([](QWidget* w) {
        QVERIFY(qobject_cast<Zv::DialogFile*>(w));
        static_cast<QDialog*>(w)->reject();
    });
    QString filter = QStringLiteral("Any (*)");
    const auto own = QFileDialog::DontUseNativeDialog;
    QString result;
    if (which == 0)
        result = Zv::DialogFile::getExistingDirectory(nullptr, QStringLiteral("c"), m_dir, own);
    else if (which == 1)
        result = Zv::DialogFile::getOpenFileName(nullptr, QStringLiteral("c"), m_dir, filter, &filter, own);
    else
        result = Zv::DialogFile::getSaveFileName(nullptr, QStringLiteral("c"), m_dir + QStringLiteral("/x"), filter, &filter, own);
    QCOMPARE(answerer.answered(), 1);
    QVERIFY(result.isEmpty());
    QCOMPARE(filter, QStringLiteral("Any (*)"));
}

// The second column is the normal form: blanks around keys and values go, empty pairs go, and each
// pair ends in a semicolon. Quotes remain only where the value needs them.
void TestSupportDialogs::connectionStringRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("provider_only") << "Provider=SQLNCLI.1;" << "Provider=SQLNCLI.1;";
    QTest::newRow("full") << "Provider=SQLNCLI.1;Data Source=srv\\SQLEXPRESS;Initial Catalog=Assets;User ID=sa;Password=pw;"
                          << "Provider=SQLNCLI.1;Data Source=srv\\SQLEXPRESS;Initial Catalog=Assets;User ID=sa;Password=pw;";
    QTest::newRow("semicolon_in_value") << "Password=\"a;b\";" << "Password=\"a;b\";";
    QTest::newRow("double_quote_in_value") << "Password='a\"b';" << "Password='a\"b';";
    QTest::newRow("both_quotes_in_value") << "Password=\"a\"\"b'c\";" << "Password=\"a\"\"b'c\";";
    // A doubled equals sign inside a key stands for one literal sign, so this is the key "Odd=Key"
    // with the value 1, and writing it must double the sign again.
    QTest::newRow("equals_in_key") << "Odd==Key=1;" << "Odd==Key=1;";
    QTest::newRow("blanks_and_empty_pairs") << " Provider = X ; ;Data Source=y" << "Provider=X;Data Source=y;";
    QTest::newRow("value_with_outer_blanks") << "Password=\" p \";" << "Password=\" p \";";
    QTest::newRow("empty") << "" << "";
}

void TestSupportDialogs::connectionStringRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    const Zv::ConnectionString parsed(text);
    QCOMPARE(parsed.toString(), written);
    // Comparing the properties after a second parse catches text that looks right but reads back
    // differently.
    QCOMPARE(Zv::ConnectionString(parsed.toString()).properties(), parsed.properties());
}

// Every character the format gives a meaning to, in a value between two other properties.
void TestSupportDialogs::connectionStringValueRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    // Without quotes this would be written as "Password==secret", where the doubled sign reads as
    // part of the key. Signs further in need no quoting, as the key has ended by then.
    QTest::newRow("leading_equals") << "=secret" << "\"=secret\"";
    QTest::newRow("equals_only") << "=" << "\"=\"";
    QTest::newRow("two_equals") << "==" << "\"==\"";
    QTest::newRow("inner_equals") << "a==b" << "a==b";
    QTest::newRow("trailing_equals") << "ab=" << "ab=";
    QTest::newRow("semicolon") << ";" << "\";\"";
    QTest::newRow("double_quote") << "\"" << "'\"'";
    QTest::newRow("single_quote") << "'" << "\"'\"";
    // With both kinds inside, the value is wrapped in double quotes and the inner double quote is
    // doubled: '" becomes "'""".
    QTest::newRow("both_quotes") << "'\"" << "\"'\"\"\"";
    QTest::newRow("quoted_looking") << "\"x\"" << "'\"x\"'";
    QTest::newRow("leading_blank") << " x" << "\" x\"";
    QTest::newRow("trailing_tab") << "x\t" << "\"x\t\"";
    QTest::newRow("newline_only") << "\n" << "\"\n\"";
    QTest::newRow("trailing_form_feed") << "s\f" << "\"s\f\"";
    QTest::newRow("vertical_tab_only") << "\v" << "\"\v\"";
    // QStringLiteral stores UTF-16, so the character does not depend on the compiler's narrow
    // character set.
    QTest::newRow("leading_no_break_space") << QStringLiteral("\u00A0x") << QStringLiteral("\"\u00A0x\"");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("everything") << "=; '\"==\t" << "\"=; '\"\"==\t\"";
}

void TestSupportDialogs::connectionStringValueRoundTrip()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    Zv::ConnectionString cs;
    // The value under test is placed second, so bad quoting would also damage the user name after
    // it and show up in the comparison of all properties.
    cs.setValue(Zv::ConnectionString::providerKeys(), QStringLiteral("SQLNCLI.1"));
    cs.setValue(Zv::ConnectionString::passwordKeys(), value);
    cs.setValue(Zv::ConnectionString::userKeys(), QStringLiteral("sa"));
    QCOMPARE(cs.toString(), QStringLiteral("Provider=SQLNCLI.1;Password=%1;User ID=sa;").arg(written));
    const Zv::ConnectionString read(cs.toString());
    QCOMPARE(read.properties(), cs.properties());
    QCOMPARE(read.value(Zv::ConnectionString::passwordKeys()), value);
}

// Pressing Ok without edits must return the text unchanged, including property order, properties
// such as Persist Security Info, and the short spellings UID and PWD. The last row has no
// provider, and none may be added.
void TestSupportDialogs::promptRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("provider_only") << "Provider=SQLNCLI.1;";
    QTest::newRow("login") << "Provider=SQLNCLI.1;Persist Security Info=False;User ID=sa;Password=\"p;w\";Initial Catalog=Assets;Data Source=.\\SQLEXPRESS;";
    QTest::newRow("integrated") << "Provider=SQLOLEDB.1;Integrated Security=SSPI;Data Source=(local);";
    QTest::newRow("odbc_spellings") << "Server=host;Database=db;UID=u;PWD=p;";
}

void TestSupportDialogs::promptRoundTrip()
{
    QFETCH(QString, text);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    Zv::OleDbPrompt prompt(text);
    QVERIFY(prompt.promptConnectionString());
    QCOMPARE(prompt.connectionString(), text);
}

// Properties already present keep their place, even Application Name, and the newly filled ones
// are appended after them. The password is quoted because of its semicolon.
void TestSupportDialogs::promptEdits()
{
    ModalAnswerer answerer;
    QString shownProvider;
    answerer.answerWith([&](QWidget* w) {
        // Widgets are found by object name, so renaming one in the prompt means changing these
        // lookups as well; findChild returns null for an unknown name.
        shownProvider = w->findChild<QComboBox*>(QStringLiteral("provider"))->currentText();
        QVERIFY(!w->findChild<QCheckBox*>(QStringLiteral("integratedSecurity"))->isChecked());
        w->findChild<QLineEdit*>(QStringLiteral("server"))->setText(QStringLiteral("db.example\\INST"));
        w->findChild<QLineEdit*>(QStringLiteral("database"))->setText(QStringLiteral("Orvalis"));
        w->findChild<QLineEdit*>(QStringLiteral("userName"))->setText(QStringLiteral("tech"));
        w->findChild<QLineEdit*>(QStringLiteral("password"))->setText(QStringLiteral("se;cret"));
        static_cast<QDialog*>(w)->accept();
    });
    Zv::OleDbPrompt prompt(QStringLiteral("Provider=SQLNCLI.1;Application Name=Orvalis;"));
    QVERIFY(prompt.promptConnectionString());
    QCOMPARE(shownProvider, QStringLiteral("SQLNCLI.1"));
    QCOMPARE(prompt.connectionString(),
             QStringLiteral("Provider=SQLNCLI.1;Application Name=Orvalis;Data Source=db.example\\INST;Initial Catalog=Orvalis;"
                            "User ID=tech;Password=\"se;cret\";"));
}

// Uses one prompt object twice. Ticking the box must disable the user name and remove both login
// properties; the second run starts from the string the first one left.
void TestSupportDialogs::promptIntegratedSecurityDropsLogin()
{
    ModalAnswerer answerer;
    // Starts true so that the check fails if the handler did not run.
    bool userEnabled = true;
    answerer.answerWith([&](QWidget* w) {
        w->findChild<QCheckBox*>(QStringLiteral("integratedSecurity"))->setChecked(true);
        userEnabled = w->findChild<QLineEdit*>(QStringLiteral("userName"))->isEnabled();
        static_cast<QDialog*>(w)->accept();
    });
    Zv::OleDbPrompt prompt(QStringLiteral("Provider=SQLNCLI.1;Data Source=h;User ID=sa;Password=pw;"));
    QVERIFY(prompt.promptConnectionString());
    QVERIFY(!userEnabled);
    QCOMPARE(prompt.connectionString(), QStringLiteral("Provider=SQLNCLI.1;Data Source=h;Integrated Security=SSPI;"));

    // Unticking it again takes integrated security out and the typed login in.
    answerer.answerWith([&](QWidget* w) {
        QVERIFY(w->findChild<QCheckBox*>(QStringLiteral("integratedSecurity"))->isChecked());
        w->findChild<QCheckBox*>(QStringLiteral("integratedSecurity"))->setChecked(false);
        w->findChild<QLineEdit*>(QStringLiteral("userName"))->setText(QStringLiteral("u"));
        static_cast<QDialog*>(w)->accept();
    });
    QVERIFY(prompt.promptConnectionString());
    // Only the user name was typed this time, so no Password property is written, not even an
    // empty one. The old password must not come back.
    QCOMPARE(prompt.connectionString(), QStringLiteral("Provider=SQLNCLI.1;Data Source=h;User ID=u;"));
}

void TestSupportDialogs::promptCancelKeepsString()
{
    // The empty start matters as well: cancelling must not write defaults into a string that had
    // none. Each round gets its own answerer.
    for (const QString& start : {QString(), QStringLiteral("Provider=SQLNCLI.1;")}) {
        ModalAnswerer answerer;
        answerer.answerWith([](QWidget* w) {
            w->findChild<QLineEdit*>(QStringLiteral("server"))->setText(QStringLiteral("changed"));
            static_cast<QDialog*>(w)->reject();
        });
        Zv::OleDbPrompt prompt(start);
        // A false return is how the caller learns of the cancel, and the text typed into the
        // server box must be thrown away.
        QVERIFY(!prompt.promptConnectionString());
        QCOMPARE(prompt.connectionString(), start);
    }
}

// Widgets may only be used on the GUI thread, so from a worker the prompt must refuse at once,
// return false and leave its string as it was.
void TestSupportDialogs::promptOffGuiThread()
{
    // Starts true, so a worker that never ran the prompt cannot pass the check for false.
    bool result = true;
    QString string;
    QThread* worker = QThread::create([&]() {
        Zv::OleDbPrompt prompt(QStringLiteral("Provider=SQLNCLI.1;"));
        result = prompt.promptConnectionString();
        string = prompt.connectionString();
    });
    // Must be registered before the worker starts. The text has to match exactly, including the
    // leading line break, and the test fails if the message does not arrive.
    QTest::ignoreMessage(QtDebugMsg, "\nFailed to show the connection prompt: not on the GUI thread");
    worker->start();
    // Waiting blocks the GUI thread, so a prompt that handed its dialog over to that thread would
    // run into the five second limit. It also makes the worker's writes to the captured locals
    // complete before they are read.
    QVERIFY(worker->wait(5000));
    delete worker;
    QVERIFY(!result);
    QCOMPARE(string, QStringLiteral("Provider=SQLNCLI.1;"));
}

// The moc include after this line has to stay, because the class with Q_OBJECT is declared in a
// source file and not in a header.
ORVALIS_TEST_MAIN(TestSupportDialogs)
#include "tst_supportdialogs.moc"
