#include "results/DialogReferenceGraphs.h"

#include "database/Database.h"
#include "results/RefGraphImport.h"
#include "results/RefGraphPoints.h"
#include "support/ApplyChangesQuestion.h"
#include "support/BoundedStreamReads.h"
#include "support/DialogFile.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"
#include "support/WindowGeometry.h"

#include "ui_DialogReferenceGraphs.h"

#include <QDataStream>
#include <QFile>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QMessageBox>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTextStream>

namespace {

const char* const kReferenceGraphsKey = "win/ReferenceGraphs";
enum RefGraphColumn { RefGraphKeyColumn, RefGraphNameColumn, RefGraphNumPointsColumn, RefGraphPointsColumn, RefGraphColumnCount };

void referenceGraphsDebug(const QString& text)
{
    OrvalisMsg::instance()->debug(1, text, __FILE__, __LINE__);
}

} // namespace

DialogReferenceGraphs::DialogReferenceGraphs(QWidget* parent)
    : ReadDialog(parent)
    , m_ui(new Ui::DialogReferenceGraphs)
{
    m_ui->setupUi(this);
    connect(m_ui->drg_newBtn, &QPushButton::pressed, this, &DialogReferenceGraphs::onNewReferenceGraph);
    connect(m_ui->drg_deleteBtn, &QPushButton::pressed, this, &DialogReferenceGraphs::onDeleteReferenceGraph);
    connect(m_ui->drg_importBtn, &QPushButton::pressed, this, &DialogReferenceGraphs::onImportReferenceGraph);
    connect(m_ui->drg_submitBtn, &QPushButton::clicked, this, &DialogReferenceGraphs::onSubmitReferenceGraph);
    connect(m_ui->drg_revertBtn, &QPushButton::clicked, this, &DialogReferenceGraphs::onRevertReferenceGraph);

    m_model = new ReferenceGraphTableModel(currentDatabase(), this);
    // Without its table's columns the dialog has nothing to show or lay out, and keeps the
    // window state it found.
    setRead(!m_model->readRefused());
    if (!wasRead())
        return;
    // Later reloads (after Apply) come sorted by name.
    m_model->setSort(RefGraphNameColumn, Qt::AscendingOrder);

    //: Column of the reference graphs table
    m_model->setHeaderData(RefGraphNameColumn, Qt::Horizontal, tr("Name"), Qt::EditRole);
    //: Column of the reference graphs table: how many points the graph has
    m_model->setHeaderData(RefGraphNumPointsColumn, Qt::Horizontal, tr("No. of Points"), Qt::EditRole);
    //: Column of the reference graphs table: the points, load then value for each
    m_model->setHeaderData(RefGraphPointsColumn, Qt::Horizontal, tr("Points [X,Y,..]"), Qt::EditRole);
    m_ui->drg_refGraphsTable->setModel(m_model);
    QTableView* table = m_ui->drg_refGraphsTable;
    // A table without its columns (none of that name in the database) has no sections to size.
    if (m_model->columnCount() >= RefGraphColumnCount) {
        table->hideColumn(RefGraphKeyColumn);
        // The names and counts whole; the points take the rest.
        table->horizontalHeader()->setSectionResizeMode(RefGraphNumPointsColumn, QHeaderView::ResizeToContents);
        table->horizontalHeader()->setSectionResizeMode(RefGraphPointsColumn, QHeaderView::Stretch);
        table->resizeColumnToContents(RefGraphNameColumn);
        // Room for the points beside them: as wide again as the names, and their heading whole,
        // within the screen.
        const int pointsRoom = qMax(table->columnWidth(RefGraphNameColumn),
                                    table->horizontalHeader()->sectionSizeHint(RefGraphPointsColumn));
        const int wanted = table->verticalHeader()->sizeHint().width() + table->columnWidth(RefGraphNameColumn) + pointsRoom
            + table->horizontalHeader()->sectionSizeHint(RefGraphNumPointsColumn) + 2 * table->frameWidth()
            + m_ui->buttonsLayout->sizeHint().width() + layout()->spacing() + layout()->contentsMargins().left()
            + layout()->contentsMargins().right() + table->verticalScrollBar()->sizeHint().width();
        resize(qMin(qMax(width(), wanted), screen()->availableGeometry().width()), height());
    }

    connect(m_model, &QSqlTableModel::dataChanged, this, &DialogReferenceGraphs::onDataChanged);
    m_ui->drg_deleteBtn->setEnabled(m_model->rowCount() > 0);

    const QVariant state = Zv::Settings().value(QLatin1String(kReferenceGraphsKey));
    if (state.isValid() && !state.isNull())
        restoreState(state.toByteArray());
}

DialogReferenceGraphs::~DialogReferenceGraphs()
{
    if (wasRead())
        Zv::Settings().setValue(QLatin1String(kReferenceGraphsKey), saveState());
    delete m_ui;
}

QByteArray DialogReferenceGraphs::saveState() const
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    out.setByteOrder(QDataStream::BigEndian);
    out << saveGeometry() << m_importPath;
    for (int c = 0; c < m_model->columnCount(); ++c)
        out << qint32(m_ui->drg_refGraphsTable->columnWidth(c));
    return state;
}

bool DialogReferenceGraphs::readState(const QByteArray& state, QByteArray* geometry, QString* importPath,
                                      QVector<int>* widths)
{
    geometry->clear();
    importPath->clear();
    widths->clear();
    QDataStream in(state);
    in.setVersion(QDataStream::Qt_4_8);
    in.setByteOrder(QDataStream::BigEndian);
    QByteArray readGeometry;
    Zv::readByteArray(in, readGeometry);
    if (in.status() != QDataStream::Ok)
        return false;
    *geometry = readGeometry;
    QString path;
    Zv::readString(in, path);
    if (in.status() != QDataStream::Ok)
        return true;
    *importPath = path;
    for (int c = 0; c < RefGraphColumnCount; ++c) {
        qint32 width = 0;
        in >> width;
        if (in.status() != QDataStream::Ok)
            break;
        widths->append(width < 10 || width > 1000 ? 100 : int(width));
    }
    return true;
}

void DialogReferenceGraphs::restoreState(const QByteArray& state)
{
    QByteArray geometry;
    QVector<int> widths;
    if (!readState(state, &geometry, &m_importPath, &widths))
        return;
    Zv::restoreWindowGeometry(this, geometry);
    for (int c = 0; c < widths.size() && c < m_model->columnCount(); ++c)
        m_ui->drg_refGraphsTable->setColumnWidth(c, widths.at(c));
}

void DialogReferenceGraphs::setEditButtons(bool enabled)
{
    m_ui->drg_submitBtn->setEnabled(enabled);
    m_ui->drg_revertBtn->setEnabled(enabled);
}

void DialogReferenceGraphs::enableDeleteForRows()
{
    m_ui->drg_deleteBtn->setEnabled(m_model->rowCount() > 0);
}

void DialogReferenceGraphs::onNewReferenceGraph()
{
    QSqlRecord record = m_model->record();
    // The database gives the key.
    record.setGenerated(RefGraphKeyColumn, false);
    //: Name of a new reference graph; %1 the number of graphs before it
    record.setValue(RefGraphNameColumn, tr("New Curve #%1").arg(m_model->rowCount()));
    record.setValue(RefGraphNumPointsColumn, 0);
    record.setValue(RefGraphPointsColumn, QStringLiteral(""));
    m_model->insertRecord(-1, record);
    setEditButtons(true);
}

void DialogReferenceGraphs::onDeleteReferenceGraph()
{
    const QModelIndex current = m_ui->drg_refGraphsTable->currentIndex();
    if (current.isValid())
        m_model->removeRow(current.row());
    enableDeleteForRows();
    setEditButtons(true);
}

bool DialogReferenceGraphs::importText(const QString& text)
{
    const QList<RefGraphImport::Block> blocks = RefGraphImport::parse(text);
    referenceGraphsDebug(QStringLiteral("Num Curves= %1").arg(blocks.size()));
    bool anyAccepted = false;
    for (const RefGraphImport::Block& block : blocks) {
        if (!block.accepted) {
            QMessageBox::warning(
                this,
                //: Title of the message that a block of a reference graph file was not imported
                tr("Aborted Reference Graph Import"),
                //: Message that a block of a reference graph file was not imported
                tr("The number of points do not match the number of data points : Import process aborted."),
                QMessageBox::Ok);
            continue;
        }
        QSqlRecord record = m_model->record();
        record.setGenerated(RefGraphKeyColumn, false);
        record.setValue(RefGraphNameColumn, block.name);
        record.setValue(RefGraphNumPointsColumn, block.numPoints);
        record.setValue(RefGraphPointsColumn, block.points);
        m_model->insertRecord(-1, record);
        anyAccepted = true;
    }
    // Every accepted block can be applied, whatever became of the blocks after it.
    if (anyAccepted) {
        setEditButtons(true);
        m_ui->drg_deleteBtn->setEnabled(true);
    }
    return anyAccepted;
}

void DialogReferenceGraphs::onImportReferenceGraph()
{
    const bool native = Zv::Settings().value(QStringLiteral("FileSettings/UseNativeFileDialogs"), true).toBool();
    const QString fileName = Zv::DialogFile::getOpenFileName(
        this,
        tr("Open Reference Graph File", "Message shown when importing reference graphs"), m_importPath,
        tr("Reference Graph (*.txt)", "Types of data file to be shown"), nullptr,
        native ? QFileDialog::Options() : QFileDialog::DontUseNativeDialog);
    referenceGraphsDebug(QStringLiteral("FileName= ") + fileName);
    if (fileName.isEmpty())
        return;
    m_importPath = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString text = QTextStream(&file).readAll();
    referenceGraphsDebug(QStringLiteral("Contents= ") + text);
    importText(text);
}

void DialogReferenceGraphs::showChangeWarning()
{
    QMessageBox::warning(
        this,
        //: Title of the message that an edited reference graph's points do not match its point count
        tr("Aborted Reference Graph Data Change"),
        //: Message that an edited reference graph's points do not match its point count
        tr("The number of points do not match the number of data points : Change process aborted."),
        QMessageBox::Ok);
}

bool DialogReferenceGraphs::rowConsistent(int row) const
{
    return RefGraphPoints::consistent(m_model->data(m_model->index(row, RefGraphNumPointsColumn)).toString(),
                                      m_model->data(m_model->index(row, RefGraphPointsColumn)).toString());
}

bool DialogReferenceGraphs::pendingRowInconsistent() const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // Rows to be deleted are not stored.
        if (m_model->headerData(row, Qt::Vertical).toString() == QLatin1String("!"))
            continue;
        bool pending = false;
        for (int c = 0; c < RefGraphColumnCount && !pending; ++c)
            pending = m_model->isDirty(m_model->index(row, c));
        if (pending && !rowConsistent(row))
            return true;
    }
    return false;
}

void DialogReferenceGraphs::onSubmitReferenceGraph()
{
    applyChanges();
}

bool DialogReferenceGraphs::applyChanges()
{
    if (pendingRowInconsistent()) {
        showChangeWarning();
        m_ui->drg_submitBtn->setEnabled(false);
        return false;
    }
    Database* database = currentDatabase();
    const bool began = database && database->transaction();
    // Refused (reported): the edits stay in the table, unstored, for another try.
    if (database && !began)
        return false;
    bool reported = false;
    if (m_model->submitAllOrReport(&reported)) {
        if (!began || database->commit()) {
            setEditButtons(false);
            enableDeleteForRows();
            return true;
        }
        // The commit was refused, told and rolled back: nothing was stored, and the edits wait in
        // the table for another try.
        m_model->restoreUnstored();
        setEditButtons(true);
        enableDeleteForRows();
        return false;
    }
    const QString error = m_model->lastError().text();
    if (began)
        database->rollback();
    if (!m_model->goneGraph().isNull()) {
        // Another copy of the program deleted a graph edited here: nothing was stored, and the
        // table shows what is stored.
        QMessageBox box(QMessageBox::Warning,
                        tr("Reference Graph Table"),
                        //: Told when a reference graph edited in the table was deleted by another copy of the program
                        //: before Submit; %1 is its name
                        tr("The reference graph \"%1\" is no longer in the database: another copy of the program has "
                           "deleted it. Nothing was stored; the table is read again.")
                            .arg(m_model->goneGraph()),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("referenceGraphGone"));
        box.exec();
        m_model->select();
        setEditButtons(false);
        enableDeleteForRows();
        return false;
    }
    // Nothing was stored: the edits wait in the table for another try, those the submit had
    // stored before its refusal too.
    m_model->restoreUnstored();
    setEditButtons(true);
    enableDeleteForRows();
    // A full disk or a file that cannot be written was told in the program's own words.
    if (reported)
        return false;
    QMessageBox::warning(this,
                         //: Title of the message that the reference graphs could not be stored
                         tr("Reference Graph Table"),
                         //: Message that the reference graphs could not be stored; %1 the database's error
                         tr("The database reported an error: %1").arg(error), QMessageBox::Ok);
    return false;
}

void DialogReferenceGraphs::onRevertReferenceGraph()
{
    m_model->revertAll();
    // Nothing is left to apply or reset.
    setEditButtons(false);
    enableDeleteForRows();
}

void DialogReferenceGraphs::commitOpenEdit()
{
    QTableView* table = m_ui->drg_refGraphsTable;
    const QModelIndex current = table->currentIndex();
    // The view's widget at an index being edited is its editor.
    if (QWidget* editor = current.isValid() ? table->indexWidget(current) : nullptr)
        table->itemDelegate(current)->setModelData(editor, m_model, current);
}

void DialogReferenceGraphs::reject()
{
    commitOpenEdit();
    if (m_model->isDirty()) {
        //: Question when the reference graphs window is closed with changes not applied
        switch (Zv::askToApplyChanges(
            this, tr("The reference graphs have been modified. Would you like to apply the changes?"))) {
        case QMessageBox::Yes:
            if (!applyChanges())
                return;
            break;
        case QMessageBox::No:
            m_model->revertAll();
            break;
        default:
            return;
        }
    }
    QDialog::reject();
}

void DialogReferenceGraphs::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // Every changed row, not only the one the view stands on: an edit is committed when the
    // user moves to another row.
    bool consistent = true;
    bool anyPoints = false;
    for (int row = topLeft.row(); row <= bottomRight.row() && row >= 0; ++row) {
        if (!rowConsistent(row)) {
            consistent = false;
            anyPoints = anyPoints || !m_model->data(m_model->index(row, RefGraphPointsColumn)).toString().isEmpty();
        }
    }
    if (consistent) {
        setEditButtons(true);
        m_ui->drg_deleteBtn->setEnabled(true);
        m_ui->drg_importBtn->setEnabled(true);
        m_ui->drg_newBtn->setEnabled(true);
        return;
    }
    if (anyPoints)
        showChangeWarning();
    m_ui->drg_submitBtn->setEnabled(false);
    m_ui->drg_revertBtn->setEnabled(true);
}
