#pragma once

#include "remote/IrvenaTestWidget.h"

#include "infusion/IrvenaSequence.h"

#include <QObject>
#include <QPointer>
#include <QVector>

#include <functional>

class IrvenaManager;
class QAction;
class QMenu;

// The one pop-up menu of the infusion analyser's remote control, for the window and its test
// widgets alike: Import replaces the tests of the shown channel by a stored global test sequence
// of the analyser, Export stores the channel's tests in tab order as one, Copy takes the settings
// of the test under the cursor into a clipboard that lives as long as the program, Paste puts
// them into another test of the same kind. The window and widget are held through guarded
// pointers, as either may be gone by the time a command runs.
class IrvenaContextMenu : public QObject
{
    Q_OBJECT
public:
    enum Command { Import = 1, Export = 2, Copy = 33, Paste = 34 };
    // Menu kinds: those of a sequence's tests (0 user test, 1 flow and volume, 2 PCA,
    // 3 occlusion), or none for the window's own menu.
    enum { NoTest = 255 };

    // Chooses a stored global test sequence of the analyser: in export mode, the name to store
    // under (given the channel's name). True when accepted, with the name and the id of a chosen
    // sequence written. By default the picker of the stored sequences; null sets that back.
    using SequencePicker = std::function<bool(bool exportMode, QString& name, int& id)>;
    static void setSequencePicker(SequencePicker picker);

    static IrvenaContextMenu* instance();
    // The next use makes a new menu with an empty clipboard.
    static void discardInstance();

    // Opens the menu at the cursor for the window's shown channel and returns once it closed and
    // its command ran. testActions: opened by a test widget of the kind, which Copy and Paste
    // act on.
    void showMenu(IrvenaManager* window, int kind, IrvenaTestWidget* widget, bool testActions);

    QMenu* menu() const { return m_menu; }
    QAction* action(Command command) const;
    const IrvenaSequenceTest& clipboard() const { return m_clipboard; }
    static int menuKindOf(IrvenaTestWidget::Kind kind);

public slots:
    void selectContextMenu(QAction* action);

private:
    IrvenaContextMenu();
    ~IrvenaContextMenu() override;

    void importSequence();
    void exportSequence();
    void copyTest();
    void pasteTest();
    // The analyser's stored sequences with at least one test, by id.
    void loadSequences();
    void saveSequence(const QString& name, const QByteArray& data);

    // The settings of a test widget's form: stored (pressures in mmHg, with its name and the
    // expected volume) or as shown (pressures in the unit shown).
    static IrvenaSequenceTest readTest(IrvenaTestWidget* widget, bool stored);
    // Puts the settings into the form, the pressure unit before the pressures.
    static void applyTest(IrvenaTestWidget* widget, const IrvenaSequenceTest& test, bool stored);

    QMenu* m_menu;
    QAction* m_actions[4];
    QPointer<IrvenaManager> m_window;
    int m_channel;
    int m_kind;
    QPointer<IrvenaTestWidget> m_widget;
    bool m_exportOffered;
    IrvenaSequenceTest m_clipboard;
    QVector<QPair<int, IrvenaSequence>> m_sequences;
};
