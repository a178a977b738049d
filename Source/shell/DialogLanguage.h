#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class DialogLanguage;
}

// Asks for the language at the first start: one entry per translation file of the folder
// "Translations", English preselected.
class DialogLanguage : public QDialog
{
    Q_OBJECT
public:
    explicit DialogLanguage(QWidget* parent = nullptr);
    ~DialogLanguage() override;

    // Path of the chosen translation file; empty when there is none to choose.
    QString translationFile() const;

private:
    std::unique_ptr<Ui::DialogLanguage> m_ui;
};
