#pragma once

#include <QDialog>

namespace Ui {
class DialogNoMaxProgress;
}

// A busy indicator with a count of received results and an Abort button (which rejects the
// dialog), for downloads that cannot tell how much is still to come.
class DialogNoMaxProgress : public QDialog
{
    Q_OBJECT
public:
    explicit DialogNoMaxProgress(QWidget* parent = nullptr);
    ~DialogNoMaxProgress() override;

    QString resultsText() const;

public slots:
    // "<n> results downloaded ...".
    void updateProgress(int results);

private:
    Ui::DialogNoMaxProgress* m_ui;
};
