// The program started as a user starts it, on a real X server (Xvfb) of the test's own: what
// the screen shows is read back over the X protocol.
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "VirtualXServer.h"
#include "XWindowTitle.h"

#include "support/Settings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

const QString kVersionLine = QStringLiteral("Orvalis Version: 2.6.2 Build number: 0000");

struct TopLevel
{
    xcb_window_t id = 0;
    QString title;
    QRect geometry;
};

// A client of the X server that reads its top-level windows and its screen.
class XClient
{
public:
    explicit XClient(const QString& display)
    {
        int screenNumber = 0;
        m_connection = xcb_connect(display.toLatin1().constData(), &screenNumber);
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;
        m_width = it.data->width_in_pixels;
        m_height = it.data->height_in_pixels;
        m_title = std::make_unique<XWindowTitle>(m_connection);
    }
    ~XClient() { xcb_disconnect(m_connection); }

    bool isValid() const { return m_root != 0; }

    // The root's children that are mapped, from the bottom of the stack to its top.
    QList<TopLevel> mappedWindows() const
    {
        QList<TopLevel> windows;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
        if (!tree)
            return windows;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
                xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr),
                &std::free);
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
                continue;
            TopLevel window;
            window.id = children[i];
            window.title = QString::fromUtf8(m_title->of(children[i]));
            std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
                xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, children[i]), nullptr), &std::free);
            if (geometry)
                window.geometry = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
            windows << window;
        }
        std::free(tree);
        return windows;
    }

    QImage screenshot() const
    {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0, m_width, m_height, ~0u), nullptr);
        if (!image)
            return QImage();
        // A 24-bit screen comes as 32 bits per pixel, blue first.
        const QImage shot = QImage(xcb_get_image_data(image), m_width, m_height, QImage::Format_RGB32).copy();
        std::free(image);
        return shot;
    }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    quint16 m_width = 0;
    quint16 m_height = 0;
    std::unique_ptr<XWindowTitle> m_title;
};

QString describe(const QList<TopLevel>& windows)
{
    QStringList lines;
    for (const TopLevel& w : windows)
        lines << QStringLiteral("0x%1 \"%2\" %3x%4+%5+%6")
                     .arg(w.id, 0, 16)
                     .arg(w.title)
                     .arg(w.geometry.width())
                     .arg(w.geometry.height())
                     .arg(w.geometry.x())
                     .arg(w.geometry.y());
    return lines.join(QStringLiteral("; "));
}

} // namespace

class TestStartX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_folders.reset(new QTemporaryDir(TestHarness::rootDir() + QStringLiteral("/x11-XXXXXX")));
        QVERIFY(m_folders->isValid());
        // Nothing the program looks for is in the folder it is started from.
        QVERIFY(QDir(m_folders->path()).mkpath(QStringLiteral("elsewhere")));
    }

    void init()
    {
        Zv::Settings settings;
        settings.clear();
        settings.sync();
    }

    void versionWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::newRow("version") << QStringList{"--version"} << kVersionLine + QLatin1Char('\n');
        QTest::newRow("plain_start") << QStringList() << QString();
    }
    void versionWithoutDisplay()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        QProcessEnvironment env = programEnvironment(QString());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const TestHarness::ChildResult r = TestHarness::runProgram(QStringLiteral(ORVALIS_PROGRAM), args, env, elsewhere());
        QVERIFY2(r.finished, r.err.constData());
        QCOMPARE(r.exitStatus, QProcess::NormalExit);
        QCOMPARE(r.exitCode, 3);
        QCOMPARE(QString::fromLocal8Bit(r.out), out);
        QVERIFY2(r.err.contains("Orvalis: no display could be opened"), r.err.constData());
        QVERIFY(!r.err.contains("No error message handler set"));
    }

    // A remembered database that cannot be opened: its report is the only window on screen,
    // and on top, while the main window is being built (the splash is gone).
    void badRememberedDatabaseReportOnTop()
    {
        VirtualXServer server;
        if (!server.start())
            QSKIP("Xvfb is not installed (scripts/install-deps.sh installs it)");
        XClient x(server.display());
        QVERIFY(x.isValid());

        const QString bad = m_folders->filePath(QStringLiteral("bad.db"));
        {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("This is not a database, only text that looks like nothing SQLite knows.\n").repeated(64));
        }
        Zv::Settings settings;
        settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
        settings.setValue(QStringLiteral("db/current/type"), 0);
        settings.setValue(QStringLiteral("db/current/fileName"), bad);
        settings.sync();

        QProcess program;
        QVERIFY(startProgram(&program, server.display()));

        QList<TopLevel> windows;
        const auto reportShown = [&]() {
            windows = x.mappedWindows();
            for (const TopLevel& w : qAsConst(windows))
                if (w.title.endsWith(QLatin1String("Message")))
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(reportShown(), 120000);
        // The report is on top of everything, and the splash (kept above other windows by a
        // desktop) is gone.
        const QSize splashSize = QImage(QStringLiteral(ORVALIS_SOURCE_DIR "/images/splash.jpg")).size();
        QVERIFY(!splashSize.isEmpty());
        const auto splashGone = [&splashSize](const QList<TopLevel>& shown) {
            for (const TopLevel& w : shown)
                if (w.geometry.size() == splashSize)
                    return false;
            return true;
        };
        QVERIFY2(windows.last().title == QLatin1String("Critical Msg Message"), qPrintable(describe(windows)));
        QVERIFY2(splashGone(windows), qPrintable(describe(windows)));

        // The report gets drawn where its window is (the empty screen is black).
        const QRect area = windows.last().geometry;
        QImage shot;
        QTRY_VERIFY_WITH_TIMEOUT((shot = x.screenshot(), shot.rect().contains(area.center())
                                  && shot.pixelColor(area.center()) != QColor(Qt::black)),
                                 60000);
        const QString shotPath = qEnvironmentVariable("ORVALIS_SCREENSHOT", m_folders->filePath(QStringLiteral("report.png")));
        QVERIFY(shot.save(shotPath));
        // Still nothing above it or beside it.
        windows = x.mappedWindows();
        QVERIFY2(windows.last().title == QLatin1String("Critical Msg Message") && splashGone(windows),
                 qPrintable(describe(windows)));

        program.kill();
        program.waitForFinished(30000);
    }

    // The program draws its windows without OpenGL: showing the splash and the main window
    // loads no OpenGL driver (a driver, software or hardware, took longer to load than the
    // whole rest of the start before the splash).
    void noOpenGlDriverLoaded()
    {
        VirtualXServer server;
        if (!server.start())
            QSKIP("Xvfb is not installed (scripts/install-deps.sh installs it)");
        XClient x(server.display());
        QVERIFY(x.isValid());
        Zv::Settings settings;
        settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
        settings.sync();

        QProcess program;
        QVERIFY(startProgram(&program, server.display()));
        const auto mainWindowShown = [&x]() {
            const QList<TopLevel> windows = x.mappedWindows();
            for (const TopLevel& w : windows)
                if (w.title.startsWith(QLatin1String("Halvern Orvalis V")))
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(mainWindowShown(), 120000);

        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QStringList drivers;
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const QByteArray file = line.mid(line.indexOf('/'));
            if ((file.contains("/dri/") || file.contains("libGLX_")) && !drivers.contains(QString::fromLocal8Bit(file)))
                drivers << QString::fromLocal8Bit(file);
        }
        QVERIFY2(drivers.isEmpty(), qPrintable(drivers.join(QStringLiteral(", "))));

        program.kill();
        program.waitForFinished(30000);
    }

    // Started from another folder, the program finds its translations and database scripts
    // beside itself: the language choice lists the languages and the remembered database opens,
    // named in the window's title as File > Connect names it.
    void startFromAnotherFolder()
    {
        VirtualXServer server;
        if (!server.start())
            QSKIP("Xvfb is not installed (scripts/install-deps.sh installs it)");

        // The program as installed: the executable, "Translations" and "Schemas" beside it.
        const QString install = m_folders->filePath(QStringLiteral("install"));
        QVERIFY(QDir().mkpath(install + QStringLiteral("/Translations")));
        const QString program = install + QStringLiteral("/orvalis");
        QFile::remove(program);
        QVERIFY(QFile::copy(QStringLiteral(ORVALIS_PROBE), program));
        for (const char* qm : {"orvalis_en.qm", "orvalis_us.qm"}) {
            const QString target = install + QStringLiteral("/Translations/") + QLatin1String(qm);
            QFile::remove(target);
            QVERIFY(QFile::copy(QStringLiteral(ORVALIS_BIN_DIR "/Translations/") + QLatin1String(qm), target));
        }
        QFile::remove(install + QStringLiteral("/Schemas"));
        QVERIFY(QFile::link(SchemaFixture::schemasFolder(), install + QStringLiteral("/Schemas")));

        SchemaFixture fixture;
        const QString database = fixture.createCurrent(QStringLiteral("clinic.db"));
        QVERIFY2(!database.isEmpty(), qPrintable(fixture.lastError()));
        Zv::Settings settings;
        settings.setValue(QStringLiteral("db/current/type"), 0);
        settings.setValue(QStringLiteral("db/current/fileName"), database);
        settings.sync();

        const TestHarness::ChildResult r =
            TestHarness::runProgram(program, QStringList(), programEnvironment(server.display()), elsewhere(), 120000);
        QVERIFY2(r.finished, r.err.constData());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QString::fromLocal8Bit(r.out),
                 QStringLiteral("splash\nlanguage dialog: English, English (American)\n"
                                "window: Halvern Orvalis V2.6.2 - %1 | dates dd/MM/yyyy | main windows 1\ndatabase: %1\nexit 0\n")
                     .arg(database));
    }

    // On a 1600 by 1000 screen, with nothing stored, the search form's Search button shows
    // whole in the dock at its default width (it was cut to "Searcl" behind a scroll bar).
    void searchButtonWholeAtDefaultLayout()
    {
        VirtualXServer server;
        if (!server.start(QStringLiteral("1600x1000x24")))
            QSKIP("Xvfb is not installed (scripts/install-deps.sh installs it)");
        Zv::Settings settings;
        settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
        settings.sync();
        QProcessEnvironment env = programEnvironment(server.display());
        env.insert(QStringLiteral("ORVALIS_PROBE_MODE"), QStringLiteral("layout"));
        const TestHarness::ChildResult r =
            TestHarness::runProgram(QStringLiteral(ORVALIS_PROBE), QStringList(), env, elsewhere(), 120000);
        QVERIFY2(r.finished, r.err.constData());
        QCOMPARE(r.exitCode, 0);
        const QRegularExpression line(QStringLiteral("search button: (\\d+) of (\\d+)\n"));
        const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(r.out));
        QVERIFY2(match.hasMatch(), r.out.constData());
        QVERIFY(match.captured(2).toInt() > 0);
        QVERIFY2(match.captured(1).toInt() == match.captured(2).toInt(), r.out.constData());
    }

private:
    QString elsewhere() const { return m_folders->filePath(QStringLiteral("elsewhere")); }

    // The program started from another folder on the display, left running.
    bool startProgram(QProcess* program, const QString& display) const
    {
        program->setProcessEnvironment(programEnvironment(display));
        program->setWorkingDirectory(elsewhere());
        program->start(QStringLiteral(ORVALIS_PROGRAM), QStringList());
        return program->waitForStarted(30000);
    }

    // The program's own data folder (its log), the test's settings, on the display given.
    QProcessEnvironment programEnvironment(const QString& display) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString data = TestHarness::rootDir() + QStringLiteral("/child-data");
        env.insert(QStringLiteral("ORVALIS_DATA_HOME"), data);
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        if (!display.isEmpty()) {
            env.insert(QStringLiteral("DISPLAY"), display);
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        }
        return env;
    }

    std::unique_ptr<QTemporaryDir> m_folders;
};

ORVALIS_TEST_MAIN(TestStartX11)
#include "tst_startx11.moc"
