#pragma once

#include <QByteArray>
#include <QFrame>

class ClickableLabel;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

// The frame of one step in the sequence editor: a header with the step's name and a details
// toggle, and below it the step editor, hidden until the toggle opens it.
class TestSequenceWidgetContainer : public QFrame
{
    Q_OBJECT
public:
    // Built without a parent; the sequence editor's layout adopts it. Starts collapsed.
    explicit TestSequenceWidgetContainer(const QString& elementName);

    // Adopts the editor and appends it to the details area. Called once.
    void setWidget(QWidget* editor);
    // The editor given to setWidget, or null.
    QWidget* widget() const;
    // Box | Plain when selected, Box | Sunken when not.
    void setSelected(bool selected);

    // The step's record as it was stored and as its editor wrote it once it was loaded, so that
    // the sequence writes a step left as it was with its stored bytes; both empty for a step the
    // user added.
    void setStoredRecord(const QByteArray& stored, const QByteArray& loaded);
    QByteArray storedRecord() const;
    QByteArray loadedRecord() const;

signals:
    void clicked(TestSequenceWidgetContainer* container);

public slots:
    // Shows the details while the toggle is checked, then reports the container clicked.
    void showDetails();
    void labelClicked();

private:
    QString m_elementName;
    QByteArray m_storedRecord;
    QByteArray m_loadedRecord;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    ClickableLabel* sequenceElementLabel = nullptr;
    QToolButton* detailsBtn = nullptr;
    QWidget* variablesContainer = nullptr;
    QVBoxLayout* variablesContainerLayout = nullptr;
};
