#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class DialogAbout;
}

// The about box: the splash picture as background with the version over it.
class DialogAbout : public QDialog
{
    Q_OBJECT
public:
    explicit DialogAbout(QWidget* parent = nullptr);
    ~DialogAbout() override;

private:
    std::unique_ptr<Ui::DialogAbout> m_ui;
};
