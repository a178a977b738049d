// The program's own start-up code with a probe attached: it answers the dialogs that come up,
// prints what it saw on standard output ("splash", "language dialog: <the languages listed>",
// "box: <text>", "report: <text>" for a report dialog, "window: …", "database: <the current
// one>") and closes each main window once
// it is shown.
// ORVALIS_PROBE_MODE chooses what it does with a main window:
//   close    (default) close it;
//   throw    throw a std::runtime_error, then an int, from event handlers, then close it;
//   restart  choose "English (American)" in the language menu and answer Yes, then close the
//            second window;
//   layout   show the search form and print "search button: <shown width> of <needed width>",
//            then close it.
#include "database/Database.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "shell/MainWindow.h"
#include "shell/StartUp.h"
#include "support/DialogMessage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSplashScreen>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

namespace {

void say(const QString& line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}

class Probe : public QObject
{
public:
    explicit Probe(QObject* parent)
        : QObject(parent)
        , m_mode(qEnvironmentVariable("ORVALIS_PROBE_MODE", QStringLiteral("close")))
    {
        connect(&m_timer, &QTimer::timeout, this, [this]() { poll(); });
        m_timer.start(10);
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    // Every splash is seen when it is shown, however soon a dialog closes it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QSplashScreen*>(watched))
            say(QStringLiteral("splash"));
        return QObject::eventFilter(watched, event);
    }

private:
    void poll()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        bool splashShown = false;
        for (QWidget* w : windows) {
            auto* splash = qobject_cast<QSplashScreen*>(w);
            if (splash && splash->isVisible())
                splashShown = true;
        }

        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                answer(box);
                return;
            }
            if (auto* report = qobject_cast<Zv::DialogMessage*>(modal)) {
                if (auto* message = report->findChild<QLabel*>(QStringLiteral("message")))
                    say(QStringLiteral("report: ") + message->text());
                report->accept();
                return;
            }
            if (modal->inherits("DialogLanguage")) {
                QStringList languages;
                if (auto* combo = modal->findChild<QComboBox*>())
                    for (int i = 0; i < combo->count(); ++i)
                        languages << combo->itemText(i);
                say(QStringLiteral("language dialog: ") + languages.join(QStringLiteral(", ")));
                static_cast<QDialog*>(modal)->reject();
                return;
            }
        }

        // A window is handled once the splash has gone and its event loop runs.
        auto* window = qobject_cast<MainWindow*>(mainWindow());
        if (splashShown || !window || !window->isVisible() || window == m_window)
            return;
        m_window = window;
        ++m_windows;
        int alive = 0;
        for (QWidget* w : windows)
            alive += qobject_cast<MainWindow*>(w) ? 1 : 0;
        say(QStringLiteral("window: %1 | dates %2 | main windows %3").arg(window->windowTitle(), window->dateFormat()).arg(alive));
        if (Database* database = currentDatabase())
            say(QStringLiteral("database: ") + database->connection().databaseName());

        if (m_mode == QLatin1String("throw")) {
            QTimer::singleShot(0, window, []() { throw std::runtime_error("probe failure"); });
        } else if (m_mode == QLatin1String("restart") && m_windows == 1) {
            const auto menus = window->findChildren<QMenu*>(QStringLiteral("menuLanguage_Settings"));
            for (QAction* action : menus.value(0)->actions()) {
                if (action->text() == QLatin1String("English (American)"))
                    QTimer::singleShot(0, action, [action]() { action->trigger(); });
            }
        } else if (m_mode == QLatin1String("layout")) {
            if (QWidget* searchTab = window->findChild<QWidget*>(QStringLiteral("searchTab"))) {
                if (auto* pages = qobject_cast<QTabWidget*>(searchTab->parentWidget()->parentWidget()))
                    pages->setCurrentWidget(searchTab);
            }
            QTimer::singleShot(0, window, [window]() {
                QCoreApplication::processEvents();
                auto* search = window->findChild<QPushButton*>(QStringLiteral("searchBtn"));
                if (search)
                    say(QStringLiteral("search button: %1 of %2")
                            .arg(search->visibleRegion().boundingRect().width())
                            .arg(search->sizeHint().width()));
                window->close();
            });
        } else {
            QTimer::singleShot(0, window, &QWidget::close);
        }
    }

    void answer(QMessageBox* box)
    {
        QString line = QStringLiteral("box: ") + box->text();
        if (!box->informativeText().isEmpty())
            line += QStringLiteral(" / ") + box->informativeText();
        if (!box->detailedText().isEmpty())
            line += QStringLiteral(" [details: ") + box->detailedText() + QLatin1Char(']');
        say(line);
        QAbstractButton* button = box->button(QMessageBox::Yes);
        if (!button)
            button = box->button(QMessageBox::Ok);
        if (!button)
            button = box->buttons().value(0);

        QPointer<MainWindow> window = m_window;
        if (box->text() == QLatin1String("probe failure"))
            QTimer::singleShot(0, window, []() { throw 42; });
        else if (box->text() == QLatin1String("Exception thrown"))
            QTimer::singleShot(0, window, [window]() { window->close(); });
        button->click();
    }

    QString m_mode;
    QTimer m_timer;
    QPointer<MainWindow> m_window;
    int m_windows = 0;
};

void startProbe()
{
    new Probe(QCoreApplication::instance());
}

} // namespace

int main(int argc, char* argv[])
{
    qAddPreRoutine(startProbe);
    const int code = runApplication(argc, argv);
    say(QStringLiteral("exit %1").arg(code));
    return code;
}

