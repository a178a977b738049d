#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;

namespace Ui {
class DialogColumnConfig;
}

// Chooses which of the asset table's columns 1 to 13 are shown. Bit i of a mask stands for
// column i. The modal run returns the chosen mask as its result code; "Update and Close" is
// the only way out (Escape and the window's close request are ignored).
class DialogColumnConfig : public QDialog
{
    Q_OBJECT
public:
    // Checks the boxes of the visible columns; the boxes of the disabled columns cannot be
    // changed by the user.
    DialogColumnConfig(int visibleColumns, int disabledColumns, QWidget* parent = nullptr);
    ~DialogColumnConfig() override;

    void reject() override;

public slots:
    // Finishes the dialog with the mask of the checked boxes, disabled ones included.
    void updateFlags();
    // Select all: every enabled box checked, every disabled one unchecked.
    void updateSA();
    // Select none: every enabled box unchecked; disabled ones keep their state.
    void updateSN();

private:
    // The box of column i is element i - 1.
    QList<QCheckBox*> boxes() const;

    std::unique_ptr<Ui::DialogColumnConfig> m_ui;
};
