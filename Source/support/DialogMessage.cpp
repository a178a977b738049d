#include "support/DialogMessage.h"

#include "support/Message.h"
#include "support/MessageHandler.h"
#include "support/TitleWidth.h"
#include "ui_DialogMessage.h"

#include <QPixmap>

#include <cstdlib>

static void initSupportResources()
{
    Q_INIT_RESOURCE(support);
}

namespace Zv {

DialogMessage::DialogMessage(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DialogMessage)
{
    initSupportResources();
    ui->setupUi(this);
    ui->msgDetails->hide();
    connect(ui->detailsGroup, SIGNAL(toggled(bool)), this, SLOT(showDetails(bool)));
}

DialogMessage::~DialogMessage()
{
    delete ui;
}

void DialogMessage::showDetails(bool show)
{
    ui->msgDetails->setVisible(show);
    adjustSize();
}

void DialogMessage::prepare(int level, int code, const QString& text)
{
    QString icon;
    switch (level) {
    case Message::Info:
        setWindowTitle(tr("Info Message", "Title of the report dialog"));
        icon = QStringLiteral(":/info.png");
        break;
    case Message::Warning:
        setWindowTitle(tr("Warning Message", "Title of the report dialog"));
        icon = QStringLiteral(":/warning.png");
        break;
    case Message::Critical:
        setWindowTitle(tr("Critical Msg Message", "Title of the report dialog"));
        icon = QStringLiteral(":/critical.png");
        break;
    case Message::Fatal:
        setWindowTitle(tr("Fatal Msg Message", "Title of the report dialog"));
        icon = QStringLiteral(":/fatal.png");
        break;
    default:
        break;
    }
    if (!icon.isEmpty())
        ui->msgIcon->setPixmap(QPixmap(icon));
    fitWidthToTitle(this);

    Message* logger = messageLogger();
    ui->message->setText(logger ? logger->codeText(code) : QString());

    ui->detailsGroup->setVisible(!text.isEmpty());
    if (!text.isEmpty())
        ui->msgDetails->setPlainText(text);
    // The wrapped text decides the height: the form's fixed first size cut longer texts off.
    adjustSize();
}

void DialogMessage::showMessage(int level, int code, const QString& text, const char* file, int line)
{
    Q_UNUSED(file)
    Q_UNUSED(line)
    prepare(level, code, text);
    exec();
    if (level == Message::Fatal && isExitPending())
        std::exit(exitStatusForCode(code));
}

} // namespace Zv
