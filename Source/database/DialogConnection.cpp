#include "database/DialogConnection.h"

#include "database/MsSqlDatabase.h"
#include "database/SqliteDatabase.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "support/BoundedStreamReads.h"
#include "support/DialogFile.h"
#include "support/Settings.h"
#include "ui_DialogConnection.h"

#include <QCompleter>
#include <QDataStream>
#include <QDir>
#include <QIODevice>

// The resource must be named at global scope.
static void initConnectionResources()
{
    Q_INIT_RESOURCE(DialogConnection);
}

namespace {
const char* const kStateKey = "win/DialogConnection";

// The main window makes the opened database the working one.
void installDatabase(Database* database)
{
    if (MainWindowBase* window = mainWindow())
        window->setDatabase(database);
    else
        setCurrentDatabase(database);
}

// The combo box's items, and its current text after them when it is not one of them.
QStringList itemsWithCurrent(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    const QString current = box->currentText();
    if (!items.contains(current, Qt::CaseSensitive))
        items << current;
    return items;
}
} // namespace

DialogConnection::DialogConnection(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DialogConnection)
{
    initConnectionResources();
    ui->setupUi(this);
    connect(ui->createSQLiteBtn, SIGNAL(pressed()), this, SLOT(createSQLiteDatabase()));
    connect(ui->openSQLiteBtn, SIGNAL(pressed()), this, SLOT(openSQLiteDatabase()));
    connect(ui->msSqlConnectBtn, SIGNAL(pressed()), this, SLOT(msSqlConnect()));
    connect(ui->useNtSecurity, SIGNAL(stateChanged(int)), this, SLOT(useNtSecurityStateChanged(int)));
    connect(ui->msPopulateDbBtn, SIGNAL(pressed()), this, SLOT(populateMsDatabases()));

    Zv::Settings settings;
    const QByteArray state = settings.value(QLatin1String(kStateKey)).toByteArray();
    if (!state.isEmpty())
        restoreState(state);
    if (m_rememberedFile.isEmpty())
        m_rememberedFile = databasesFolder() + QLatin1Char('/');
}

QString DialogConnection::databasesFolder()
{
    return QStringLiteral("%1/Databases").arg(dataFolderPath());
}

DialogConnection::~DialogConnection()
{
    delete ui;
}

bool DialogConnection::readState(const QByteArray& bytes, SavedState& state)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    in.setByteOrder(QDataStream::BigEndian);
    state = SavedState();
    // Each read stops at the first one that failed; the lists' counts are bounded by the bytes
    // left, so a damaged blob cannot ask for more memory than it holds.
    const auto ok = [&in]() { return in.status() == QDataStream::Ok; };
    in >> state.tab;
    if (ok())
        in >> state.ntSecurity;
    if (ok())
        Zv::readStringList(in, state.hosts);
    if (ok())
        Zv::readStringList(in, state.databases);
    if (ok())
        Zv::readStringList(in, state.users);
    if (ok())
        Zv::readString(in, state.host);
    if (ok())
        Zv::readString(in, state.database);
    if (ok())
        Zv::readString(in, state.user);
    if (ok())
        Zv::readString(in, state.file);
    return ok();
}

void DialogConnection::restoreState(const QByteArray& bytes)
{
    SavedState state;
    if (!readState(bytes, state)) {
        qDebug("DialogConnection: the remembered dialog state is damaged and was not used");
        return;
    }
    ui->tabWidget->setCurrentIndex(state.tab);
    ui->useNtSecurity->setCheckState(Qt::CheckState(state.ntSecurity));
    ui->msHostName->addItems(state.hosts);
    ui->msHostName->setCompleter(new QCompleter(state.hosts, this));
    ui->msDatabaseName->addItems(state.databases);
    ui->msUserName->addItems(state.users);
    ui->msUserName->setCompleter(new QCompleter(state.users, this));
    ui->msHostName->setEditText(state.host);
    ui->msDatabaseName->setCurrentIndex(
        ui->msDatabaseName->findText(state.database, Qt::MatchExactly | Qt::MatchCaseSensitive));
    ui->msUserName->setEditText(state.user);
    m_rememberedFile = state.file;
}

QByteArray DialogConnection::saveState() const
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    out.setByteOrder(QDataStream::BigEndian);
    out << qint32(ui->tabWidget->currentIndex()) << qint32(ui->useNtSecurity->checkState())
        << itemsWithCurrent(ui->msHostName) << itemsWithCurrent(ui->msDatabaseName) << itemsWithCurrent(ui->msUserName)
        << ui->msHostName->currentText() << ui->msDatabaseName->currentText() << ui->msUserName->currentText()
        << m_rememberedFile;
    return state;
}

QString DialogConnection::askForFile(bool save)
{
    Zv::Settings settings;
    QFileDialog::Options options;
    if (!settings.value(QStringLiteral("FileSettings/UseNativeFileDialogs"), true).toBool())
        options |= QFileDialog::DontUseNativeDialog;
    const QString filter = tr("SQLite Database (*.db)", "Connection dialog: file type of the database files");
    // Without a remembered file the dialog starts in the data folder's databases, which a first
    // start has not made yet; a missing folder would leave the dialog wherever the program was
    // started from.
    if (m_rememberedFile == databasesFolder() + QLatin1Char('/'))
        QDir().mkpath(databasesFolder());
    if (save)
        return Zv::DialogFile::getSaveFileName(this, tr("Save SQLite Database", "Connection dialog: title of the file dialog"),
                                               m_rememberedFile, filter, nullptr, options);
    return Zv::DialogFile::getOpenFileName(this, tr("Open SQLite Database", "Connection dialog: title of the file dialog"),
                                           m_rememberedFile, filter, nullptr, options);
}

void DialogConnection::createSQLiteDatabase()
{
    useSQLiteFile(true);
}

void DialogConnection::openSQLiteDatabase()
{
    useSQLiteFile(false);
}

void DialogConnection::useSQLiteFile(bool create)
{
    const QString fileName = askForFile(create);
    if (fileName.isEmpty())
        return;
    m_rememberedFile = fileName;
    auto* database = new SqliteDatabase;
    const int result = create ? database->create(fileName) : database->open(fileName, false);
    if (result != 0) {
        // The back end has told the user why; the dialog stays open.
        delete database;
        return;
    }
    // The file made, which a name typed without ".db" does not name, is proposed next time.
    m_rememberedFile = database->filePath();
    installDatabase(database);
    accept();
}

MsSqlConnectionDetails DialogConnection::connectionDetails() const
{
    MsSqlConnectionDetails details;
    details.host = ui->msHostName->currentText();
    details.databaseName = ui->msDatabaseName->currentText();
    if (ui->useNtSecurity->checkState() != Qt::Checked) {
        details.userName = ui->msUserName->currentText();
        details.password = ui->msPassword->text();
    }
    details.createTables = ui->msCreateNewDb->isChecked();
    return details;
}

void DialogConnection::msSqlConnect()
{
    auto* database = new MsSqlDatabase;
    if (database->connect(connectionDetails()) != 0) {
        // The back end has told the user why; the dialog stays open.
        delete database;
        return;
    }
    installDatabase(database);
    accept();
}

void DialogConnection::useNtSecurityStateChanged(int state)
{
    const bool enable = state != Qt::Checked;
    ui->msUserName->setEnabled(enable);
    ui->msPassword->setEnabled(enable);
}

void DialogConnection::populateMsDatabases()
{
    // The back end shows why when the server cannot be listed, and gives an empty list.
    const QStringList databases = MsSqlDatabase::listDatabases(ui->msHostName->currentText());
    ui->msDatabaseName->clear();
    ui->msDatabaseName->addItems(databases);
    ui->msDatabaseName->showPopup();
}

void DialogConnection::accept()
{
    Zv::Settings settings;
    settings.setValue(QLatin1String(kStateKey), saveState());
    settings.sync();
    QDialog::accept();
}
