/*
 * Collects the path of a version 1 database and two choices of what to import, which the caller
 * reads back through the getters. The Ok button follows the path box: each change of its text,
 * typed or set by Browse, passes through one slot. Geometry and start folder are read from the
 * settings on construction and written back by Browse.
 */
#include "database/DialogImportV1Database.h"

#include "ui_DialogImportV1Database.h"

#include "support/DialogFile.h"
#include "support/Settings.h"
#include "support/WindowGeometry.h"

#include <QDataStream>
#include <QPushButton>

namespace {
const char* const StateKey = "win/DialogImportV1Database";
}

DialogImportV1Database::DialogImportV1Database(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DialogImportV1Database>())
{
    m_ui->setupUi(this);
    // Set by hand because textChanged reports changes only and would not run the slot for the text
    // the box starts with.
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(m_ui->buttonBrowse, &QPushButton::pressed, this, &DialogImportV1Database::onBrowsePressed);
    connect(m_ui->lineEditFileName, &QLineEdit::textChanged, this, &DialogImportV1Database::onFileNameTextChanged);
    const QVariant state = Zv::Settings().value(QLatin1String(StateKey));
    if (state.isValid() && !state.isNull())
        restoreState(state.toByteArray());
}

DialogImportV1Database::~DialogImportV1Database() = default;

QString DialogImportV1Database::fileName() const
{
    return m_ui->lineEditFileName->text();
}

bool DialogImportV1Database::importAssets() const
{
    return m_ui->checkBoxAssets->isChecked();
}

bool DialogImportV1Database::importResults() const
{
    return m_ui->checkBoxResults->isChecked();
}

QByteArray DialogImportV1Database::saveState() const
{
    QByteArray state;
    QDataStream stream(&state, QIODevice::WriteOnly);
    // Version and byte order fix the layout of the stored bytes whatever Qt runs the program;
    // restoreState() must set the same pair and read in the same order.
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << saveGeometry() << m_startFolder;
    return state;
}

void DialogImportV1Database::restoreState(const QByteArray& state)
{
    QDataStream stream(state);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    QByteArray geometry;
    QString startFolder;
    stream >> geometry >> startFolder;
    // Both values were read into locals, so empty or truncated bytes leave the geometry and the
    // start folder untouched.
    if (stream.status() != QDataStream::Ok)
        return;
    Zv::restoreWindowGeometry(this, geometry);
    m_startFolder = startFolder;
}

void DialogImportV1Database::onBrowsePressed()
{
    Zv::Settings settings;
    const bool native = settings.value(QStringLiteral("FileSettings/UseNativeFileDialogs"), true).toBool();
    const QFileDialog::Options options = native ? QFileDialog::Options() : QFileDialog::DontUseNativeDialog;
    const QString path = Zv::DialogFile::getOpenFileName(
        this, tr("Select SQL Server Database", "Caption of the file chooser of the version 1 import"), m_startFolder,
        tr("SQL Server Database (*.mdf)", "File filter of the version 1 import"), nullptr, options);
    // Stored at each Browse, not on Ok, so the state is kept even when the dialog is cancelled
    // afterwards.
    settings.setValue(QLatin1String(StateKey), saveState());
    m_ui->lineEditFileName->setText(path);
}

void DialogImportV1Database::onFileNameTextChanged(const QString& text)
{
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!text.isEmpty());
}
