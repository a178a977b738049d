#include "certificates/DialogSaveCertificate.h"

#include "certificates/MacroMarker.h"
#include "core/Accessors.h"
#include "support/BoundedStreamReads.h"
#include "support/DialogFile.h"
#include "support/Settings.h"
#include "support/TitleWidth.h"
#include "support/WindowGeometry.h"
#include "ui_DialogSaveCertificate.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>

namespace {
const char* const saveCertificateStateKey = "win/DialogSaveCertificate";
}

DialogSaveCertificate::DialogSaveCertificate(QWidget* parent)
    : QDialog(parent)
    , m_form(new Ui::DialogSaveCertificate)
{
    m_form->setupUi(this);
    QTableWidget* table = m_form->macroTable;
    table->setColumnCount(1);
    table->setHorizontalHeaderLabels(
        {tr("Description", "Column header name for describing the placeholders")});
    table->setRowCount(MacroMarker::KindCount);
    for (int kind = 0; kind < MacroMarker::KindCount; ++kind) {
        table->setVerticalHeaderItem(kind, new QTableWidgetItem(MacroMarker::marker(kind)));
        auto item = new QTableWidgetItem(MacroMarker::description(kind));
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        table->setItem(kind, 0, item);
    }
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The placeholders and their descriptions show whole, and so does the name pattern.
    const QAbstractItemView* view = table;
    const int descriptions = qMax(view->sizeHintForColumn(0), table->horizontalHeader()->sectionSizeHint(0));
    table->setMinimumWidth(table->verticalHeader()->sizeHint().width() + descriptions + 2 * table->frameWidth()
                           + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table));
    Zv::fitWidthToText(m_form->fileName);

    const QVariant stored = Zv::Settings().value(QLatin1String(saveCertificateStateKey));
    if (stored.isValid() && !stored.isNull()) {
        QDataStream stream(stored.toByteArray());
        stream.setVersion(QDataStream::Qt_4_8);
        stream.setByteOrder(QDataStream::BigEndian);
        QByteArray geometry;
        QString directory;
        QString fileName;
        qint32 fileType = 0;
        Zv::readByteArray(stream, geometry);
        Zv::readString(stream, directory);
        Zv::readString(stream, fileName);
        stream >> fileType;
        if (stream.status() == QDataStream::Ok) {
            Zv::restoreWindowGeometry(this, geometry);
            m_form->directory->setText(directory);
            m_form->fileName->setText(fileName);
            if (fileType >= 0 && fileType < m_form->fileType->count())
                m_form->fileType->setCurrentIndex(fileType);
        }
    }
    connect(m_form->browseBtn, &QPushButton::pressed, this, &DialogSaveCertificate::browseDirectory);
    connect(m_form->insertBtn, &QPushButton::pressed, this, &DialogSaveCertificate::insertMacro);
}

DialogSaveCertificate::~DialogSaveCertificate()
{
    QByteArray state;
    QDataStream stream(&state, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << saveGeometry() << m_form->directory->text() << m_form->fileName->text()
           << qint32(m_form->fileType->currentIndex());
    Zv::Settings().setValue(QLatin1String(saveCertificateStateKey), state);
}

QString DialogSaveCertificate::filePath() const
{
    return QStringLiteral("%1/%2").arg(m_form->directory->text(), m_form->fileName->text());
}

void DialogSaveCertificate::accept()
{
    QString problem;
    if (m_form->fileName->text().isEmpty())
        problem = tr("There is a problem with the file name. Please re-check its validity.",
                     "Error message shown when saving multiple certificates");
    else if (m_form->directory->text().trimmed().isEmpty())
        problem = tr("Please choose the folder the certificates are saved in.",
                     "Error message shown when saving certificates without a folder");
    if (!problem.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, windowTitle(), problem, QMessageBox::Ok);
        box.exec();
        return;
    }
    QDialog::accept();
}

void DialogSaveCertificate::browseDirectory()
{
    const bool native = Zv::Settings().value(QStringLiteral("FileSettings/UseNativeFileDialogs"), true).toBool();
    // The folder chosen last, which the field keeps; without one, the data folder's
    // certificates folder, made when missing.
    QString start = m_form->directory->text().trimmed();
    if (start.isEmpty() || !QFileInfo(start).isDir()) {
        start = dataFolderPath() + QStringLiteral("/Certificates");
        QDir().mkpath(start);
    }
    const QString folder = Zv::DialogFile::getExistingDirectory(
        this,
        tr("Select Location for PDF File(s)",
           "Message displayed at top of dialog choosing where to save the PDF files"),
        start, native ? QFileDialog::Options() : QFileDialog::DontUseNativeDialog);
    if (!folder.isNull())
        m_form->directory->setText(folder);
}

void DialogSaveCertificate::insertMacro()
{
    const QList<QTableWidgetItem*> selected = m_form->macroTable->selectedItems();
    if (selected.isEmpty())
        return;
    const QString placeholder = m_form->macroTable->verticalHeaderItem(selected.first()->row())->text();
    QString text = m_form->fileName->text();
    const int at = m_form->fileName->cursorPosition();
    text.insert(at, placeholder);
    m_form->fileName->setText(text);
    m_form->fileName->setCursorPosition(at + placeholder.size());
}
