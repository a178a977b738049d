/*
 * Offers the names confirmed earlier in three boxes and adds the current ones to the stored lists
 * on Connect. Each box is filled from its own settings key, and the same key receives its text
 * again, so a new name shows up the next time the dialog is built. Cancel leaves the lists as they
 * were.
 */
#include "database/DialogRemoteDatabase.h"

#include "support/OleDbPrompt.h"
#include "support/Settings.h"
#include "ui_DialogRemoteDatabase.h"

#include <QCompleter>

namespace {
const char* const kHostKey = "db/completer/host";
const char* const kDbNameKey = "db/completer/dbName";
const char* const kUsernameKey = "db/completer/username";

QCompleter* fillFromList(QComboBox* box, const QStringList& list, QObject* owner)
{
    auto* completer = new QCompleter(list, owner);
    box->setCompleter(completer);
    // The blank entry goes in first because an empty combo box selects the first item it is given;
    // otherwise the oldest remembered name would be preselected.
    box->addItem(QString());
    box->addItems(list);
    return completer;
}

// Appends the confirmed text to its list unless the list holds it already (case-sensitive).
void remember(Zv::Settings& settings, const QString& key, const QString& text)
{
    QStringList list = settings.value(key).toStringList();
    if (list.contains(text, Qt::CaseSensitive))
        return;
    // New names go to the end, so the list stays in the order of first use: with "Lab" stored,
    // "lab" becomes a second entry, while "Lab" again changes nothing.
    list.append(text);
    settings.setValue(key, list);
}
} // namespace

DialogRemoteDatabase::DialogRemoteDatabase(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DialogRemoteDatabase)
{
    ui->setupUi(this);
    Zv::Settings settings;
    m_hostCompleter = fillFromList(ui->hostName, settings.value(QLatin1String(kHostKey)).toStringList(), this);
    m_dbNameCompleter = fillFromList(ui->databaseName, settings.value(QLatin1String(kDbNameKey)).toStringList(), this);
    m_usernameCompleter = fillFromList(ui->userName, settings.value(QLatin1String(kUsernameKey)).toStringList(), this);

    connect(ui->connectBtn, SIGNAL(pressed()), this, SLOT(connectToDb()));
    connect(ui->cancelBtn, SIGNAL(pressed()), this, SLOT(cancel()));
    connect(ui->dataLinkBtn, SIGNAL(pressed()), this, SLOT(showDataLinkDialog()));
}

DialogRemoteDatabase::~DialogRemoteDatabase()
{
    // Only the Ui object is freed here; the widgets and the completers are children of the dialog
    // and go with it.
    delete ui;
}

void DialogRemoteDatabase::connectToDb()
{
    Zv::Settings settings;
    remember(settings, QLatin1String(kHostKey), ui->hostName->currentText());
    remember(settings, QLatin1String(kDbNameKey), ui->databaseName->currentText());
    remember(settings, QLatin1String(kUsernameKey), ui->userName->currentText());
    // Comes before accept(), so the names are written before whoever waits for the dialog goes on.
    settings.sync();
    accept();
}

void DialogRemoteDatabase::cancel()
{
    reject();
}

void DialogRemoteDatabase::showDataLinkDialog()
{
    Zv::OleDbPrompt prompt(QStringLiteral("Provider=SQLNCLI.1;"));
    prompt.promptConnectionString();
}
