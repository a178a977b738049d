#include "support/DialogMessage.h"

#include "support/BusyProgressDialog.h"
#include "support/DialogProgress.h"
#include "support/Message.h"
#include "support/MessageHandler.h"
#include "support/ReportDetails.h"
#include "support/TitleWidth.h"
#include "support/UserQuestion.h"
#include "support/WindowGeometry.h"
#include "ui_DialogMessage.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QShowEvent>

#include <cstdlib>

static void initSupportResources()
{
    Q_INIT_RESOURCE(support);
}

namespace Zv {

static_assert(int(UserQuestion::Ok) == int(QMessageBox::Ok) && int(UserQuestion::Yes) == int(QMessageBox::Yes)
                  && int(UserQuestion::No) == int(QMessageBox::No) && int(UserQuestion::Cancel) == int(QMessageBox::Cancel),
              "the answers of a question are the message box's buttons");
static_assert(int(UserQuestion::Information) == int(QMessageBox::Information)
                  && int(UserQuestion::Warning) == int(QMessageBox::Warning)
                  && int(UserQuestion::Critical) == int(QMessageBox::Critical)
                  && int(UserQuestion::Question) == int(QMessageBox::Question),
              "the icons of a question are the message box's icons");

// A question of the lower libraries as a modal message box on the window reports belong to.
static int askInMessageBox(const UserQuestion& question)
{
    QWidget* owner = question.parent ? qobject_cast<QWidget*>(question.parent) : messageParent();
    QMessageBox box(dialogParent(owner));
    box.setObjectName(question.objectName);
    box.setIcon(QMessageBox::Icon(question.icon));
    box.setWindowTitle(question.title);
    // Shown as written: a name in the text (an asset's, a file's) may hold what reads as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(question.text);
    if (!question.details.isEmpty())
        box.setDetailedText(question.details);
    box.setStandardButtons(QMessageBox::StandardButtons(question.answers));
    if (question.defaultAnswer != UserQuestion::NoAnswer)
        box.setDefaultButton(QMessageBox::StandardButton(question.defaultAnswer));
    return box.exec();
}

void installMessageHandler(Message* logger, QObject* parent)
{
    installReportHandler(logger, parent, [](int level, int code, const QString& text, const char* file, int line) {
        DialogMessage dialog(reportParent());
        dialog.showMessage(level, code, text, file, line);
    });
    setQuestionPresenter(&askInMessageBox);
    setProgressDialogMaker([](QObject* parent) -> QObject* {
        return new BusyProgressDialog(qobject_cast<QWidget*>(parent));
    });
}

QWidget* messageParent()
{
    return qobject_cast<QWidget*>(messageParentObject());
}

QWidget* dialogParent(QWidget* preferred)
{
    QWidget* window = preferred ? preferred->window() : nullptr;
    return (window && window->isVisible()) ? window : nullptr;
}

const char* notAReportParent()
{
    return "orvalisNotAReportParent";
}

QWidget* reportParent()
{
    for (QWidget* candidate : {QApplication::activeModalWidget(), QApplication::activeWindow(), messageParent()}) {
        QWidget* window = dialogParent(candidate);
        if (window && !window->property(notAReportParent()).toBool())
            return window;
    }
    return nullptr;
}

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

void DialogMessage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_fittedIntoScreen && !event->spontaneous()) {
        m_fittedIntoScreen = true;
        fitShownWindowIntoScreen(this);
    }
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
    const QString codeText = logger ? logger->codeText(code) : QString();
    // A report with a message of its own (reportWithDetails) shows that message, its details
    // behind Show Details, whatever its code's text. A code without a text of its own (0, 13,
    // ...) says nothing by itself: the report's own text is then the message, with no details
    // behind it, rather than a box with only an icon.
    QString message;
    QString details;
    const bool ownMessage = splitReportDetails(text, &message, &details);
    const bool textIsMessage = !ownMessage && codeText.isEmpty();
    if (!ownMessage) {
        message = textIsMessage ? text : codeText;
        details = textIsMessage ? QString() : text;
    }
    ui->message->setTextFormat(textIsMessage || ownMessage ? Qt::PlainText : Qt::AutoText);
    ui->message->setText(message);
    ui->detailsGroup->setVisible(!details.isEmpty());
    ui->msgDetails->setPlainText(details);
    // The wrapped text decides the height (the form's fixed first size cut longer texts off), up
    // to half the screen: a longer text scrolls.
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
