#include "shell/DialogAbout.h"

#include "shell/ShellResources.h"
#include "core/Version.h"

#include "ui_DialogAbout.h"

#include <QBrush>
#include <QImage>
#include <QPalette>

DialogAbout::DialogAbout(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogAbout)
{
    initShellResources();
    QPalette palette = this->palette();
    palette.setBrush(backgroundRole(), QBrush(QImage(QStringLiteral(":/images/images/splash.jpg"))));
    setPalette(palette);

    // The texts stand on the picture in places of its own, so their sizes are the picture's
    // pixels, whatever the screen's resolution and desktop font (the form's style sheets).
    m_ui->setupUi(this);
    m_ui->labelAbout->setText(tr("Version %1\nCopyright %2 Halvern. All rights reserved.",
                                 "%%1 is the version number and %%2 is the year")
                                  .arg(applicationVersion())
                                  .arg(2017));
}

DialogAbout::~DialogAbout() = default;
