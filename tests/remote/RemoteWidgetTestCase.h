#pragma once

#include "ModalAnswerer.h"
#include "PtyInstrument.h"
#include "RemoteFixture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "database/SqliteTestDatabase.h"
#include "infusion/IrvenaClock.h"
#include "remote/IrvenaManager.h"
#include "remote/IrvenaTestWidgets.h"
#include "support/Settings.h"

#include <QObject>
#include <QPointer>
#include <QTabWidget>

#include <memory>

// What every test of a channel test widget stands on: the remote-control window on the
// simulated analyser over a pseudo-terminal, the results in a fresh database file per test
// function, one modal answerer, and the widgets of the kinds under test registered over
// stand-ins for the others.
class RemoteWidgetTestCase : public QObject
{
protected:
    // Once per test case: stand-ins for every kind, then the real widgets of the given kinds;
    // the main window; no default pressure unit stored.
    void startCase(const QList<IrvenaTestWidget::Kind>& kinds)
    {
        RemoteFixture::registerStandIns();
        for (IrvenaTestWidget::Kind kind : kinds)
            IrvenaManager::setTestWidgetCreator(kind, IrvenaTestWidgets::creator(kind));
        Zv::Settings().remove(QStringLiteral("GeneralSettings/DefaultPressureType"));
        m_main = new RemoteMainWindow;
        setMainWindow(m_main);
    }

    void endCase()
    {
        setMainWindow(nullptr);
        delete m_main;
        m_main = nullptr;
    }

    // Per test function: the clock at 2024-05-06 10:00, a database file named after the prefix
    // and the function holding the asset rows ("(Id,Name,Description,RetestPeriod)" values),
    // the analyser answering with the channel descriptions and the window connected to it.
    bool openWindow(const QString& prefix, const QString& assetValues, const QStringList& descriptions)
    {
        IrvenaClock::instance()->setManual(QDateTime(QDate(2024, 5, 6), QTime(10, 0, 0)));
        m_file = m_schema.createCurrent(QStringLiteral("%1-%2.db").arg(prefix, QTest::currentTestFunction()));
        if (m_file.isEmpty()
            || !m_schema.execute(m_file, {QStringLiteral("INSERT INTO Asset (Id,Name,Description,RetestPeriod) VALUES ")
                                          + assetValues}))
            return false;
        setCurrentDatabase(new SqliteTestDatabase(m_file));
        m_analyser.reset(new PtyInstrument);
        if (!m_analyser->isValid())
            return false;
        m_answerer.reset(new ModalAnswerer);
        m_answerer->passOver(RemoteFixture::isProgress);
        m_window = RemoteFixture::openWindow(*m_analyser, descriptions);
        return m_window;
    }

    void closeWindow()
    {
        delete m_window;
        m_answerer.reset();
        m_analyser.reset();
        setCurrentDatabase(nullptr);
    }

    // Adds a test of the kind on the channel through the window's add slot; its widget.
    template <class Widget>
    Widget* addTest(IrvenaTestWidget::Kind kind, int channel = 0)
    {
        const char* addSlots[] = {"addFlowVolumeTest", "addOcclusionTest", "addPCATest", "addUserTest"};
        m_window->channelManager()->setCurrentIndex(channel);
        QMetaObject::invokeMethod(m_window, addSlots[kind]);
        QTabWidget* tabs = m_window->testTabs(channel);
        return tabs->count() > 0 ? tabs->widget(tabs->count() - 1)->findChild<Widget*>() : nullptr;
    }

    // Sends the analyser's bytes and waits until the window's port has taken them.
    bool deliver(const QByteArray& bytes) { return RemoteFixture::deliver(*m_analyser, bytes); }
    QVariant value(const QString& statement) { return m_schema.value(m_file, statement); }
    QList<QVariantList> rows(const QString& statement) { return m_schema.rows(m_file, statement); }

    SchemaFixture m_schema;
    QString m_file;
    RemoteMainWindow* m_main = nullptr;
    std::unique_ptr<PtyInstrument> m_analyser;
    QPointer<IrvenaManager> m_window;
    std::unique_ptr<ModalAnswerer> m_answerer;
};
