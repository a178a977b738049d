#pragma once

#include "IrvenaAnalyser.h"
#include "ModalAnswerer.h"
#include "PtyInstrument.h"
#include "StandInTestWidget.h"

#include "assets/AssetTableView.h"
#include "assets/AssetTabs.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "remote/IrvenaManager.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QPointer>
#include <QProgressDialog>
#include <QTest>

// The main window as the remote-control window meets it: the registry, the connection actions,
// whose last state is kept, and the asset page's tabs when a test gives it some.
class RemoteMainWindow : public MainWindowBase
{
public:
    QAction* getAction(int) override { return nullptr; }
    void enableDatabaseActions(bool) override {}
    void enableConnectionActions(bool enable) override
    {
        connectionActions = enable;
        ++connectionCalls;
    }
    bool setDatabase(Database*) override { return true; }
    AssetTabs* assetTabs() const override { return tabs; }

    AssetTabs* tabs = nullptr;
    bool connectionActions = true;
    int connectionCalls = 0;
};

namespace RemoteFixture {

// Every kind made as a stand-in; the widgets made so far, in order.
inline QList<QPointer<StandInTestWidget>>& standIns()
{
    static QList<QPointer<StandInTestWidget>> widgets;
    return widgets;
}

inline void registerStandIns()
{
    for (int kind = 0; kind < IrvenaTestWidget::KindCount; ++kind) {
        IrvenaManager::setTestWidgetCreator(
            IrvenaTestWidget::Kind(kind),
            [kind](IrvenaManager* window, QWidget* page, QTabWidget* tabs, int channel) -> IrvenaTestWidget* {
                auto* widget = new StandInTestWidget(window, page, tabs, channel, IrvenaTestWidget::Kind(kind));
                standIns() << widget;
                return widget;
            });
    }
}

inline bool isProgress(QWidget* widget)
{
    return qobject_cast<QProgressDialog*>(widget) != nullptr;
}

// Opens the window on the analyser, which answers with the channel descriptions.
inline IrvenaManager* openWindow(PtyInstrument& analyser, const QStringList& descriptions,
                                 const QString& serial = QStringLiteral("IRV-0042"))
{
    analyser.startScript([descriptions, serial](PtyInstrument& self) {
        IrvenaAnalyser::answerIdentityRequests(self, serial, descriptions);
    });
    QWidget* window = IrvenaManager::create(mainWindow(), analyser.portName(), 9600);
    analyser.waitScript();
    return static_cast<IrvenaManager*>(window);
}

// In an open asset picker: selects the rows of the asset ids and presses Select.
inline void pickAssets(QWidget* picker, const QList<int>& assetIds)
{
    auto* table = picker->findChild<AssetTableView*>(QStringLiteral("assetIrvTableView"));
    QItemSelectionModel* selection = table->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (assetIds.contains(table->model()->index(row, 0).data().toInt()))
            selection->select(table->model()->index(row, 1),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QMetaObject::invokeMethod(picker, "onSelected");
}

// Sends the analyser's bytes and waits until the window's port has taken them all.
inline bool deliver(PtyInstrument& analyser, const QByteArray& bytes)
{
    return analyser.send(bytes) && QTest::qWaitFor([&analyser] { return analyser.pendingAtPort() == 0; }, 20000);
}

// Presses the test's Start button and picks the asset; the start frame of the given size.
inline QByteArray pressStart(ModalAnswerer& answerer, PtyInstrument& analyser, IrvenaTestWidget* test, int assetId,
                             int frameSize)
{
    answerer.answerWith([assetId](QWidget* picker) { pickAssets(picker, {assetId}); });
    emit test->frame()->findChild<QPushButton*>(QStringLiteral("buttonStartTest"))->pressed();
    return analyser.readExactly(frameSize, 5000);
}

} // namespace RemoteFixture
