#include "sequences/DialogGlobalTestSequences.h"

#include "assets/EquipmentClassDelegate.h"
#include "assets/InstrumentTypeDelegate.h"
#include "database/Database.h"
#include "database/GlobalTestSequenceTableModel.h"
#include "sequences/DialogLayoutState.h"
#include "sequences/DialogTestSequence.h"
#include "assets/FileUploadInfo.h"
#include "assets/SerialUploadInfo.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "support/OrvalisMsg.h"
#include "testerdata/InstrumentTypeString.h"
#include "transfer/DialogTransfer.h"
#include "transfer/SerialUpload.h"
#include "transfer/TransferCommands.h"
#include "transfer/Upload.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {
const char* const GlobalSequencesLayoutKey = "win/GlobalTestSequences";
} // namespace

DialogGlobalTestSequences::DialogGlobalTestSequences(bool chooseMode, QWidget* parent)
    : ReadDialog(parent)
{
    setObjectName(QStringLiteral("DialogGlobalTestSequences"));
    resize(506, 318);
    //: Title of the dialog listing the global test sequences
    setWindowTitle(tr("Global Test Sequences"));
    auto* verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    verticalLayout_2->addLayout(horizontalLayout);
    sequencesTable = new QTableView(this);
    sequencesTable->setObjectName(QStringLiteral("sequencesTable"));
    sequencesTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    //: Tooltip of the list of global test sequences
    sequencesTable->setToolTip(tr("Select a test sequence"));
    horizontalLayout->addWidget(sequencesTable);
    auto* verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout->addLayout(verticalLayout);
    auto button = [this, verticalLayout](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        verticalLayout->addWidget(b);
        return b;
    };
    //: Button of the global test sequences dialog
    newBtn = button("newBtn", tr("New..."));
    //: Button of the global test sequences dialog
    editBtn = button("editBtn", tr("Edit..."));
    //: Button of the global test sequences dialog
    deleteBtn = button("deleteBtn", tr("Delete"));
    //: Button of the global test sequences dialog
    uploadBtn = button("uploadBtn", tr("Upload..."));
    //: Button of the global test sequences dialog
    duplicateBtn = button("duplicateBtn", tr("Duplicate"));
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    //: Button of the global test sequences dialog that picks the selected sequence
    selectBtn = button("selectBtn", tr("Select"));
    for (QPushButton* b : {editBtn, deleteBtn, uploadBtn, duplicateBtn, selectBtn})
        b->setEnabled(false);

    if (chooseMode)
        connect(selectBtn, &QPushButton::pressed, this, &QDialog::accept);
    else
        selectBtn->hide();
    connect(newBtn, &QPushButton::pressed, this, &DialogGlobalTestSequences::onNewSequence);
    connect(editBtn, &QPushButton::pressed, this, &DialogGlobalTestSequences::onEditSequence);
    connect(deleteBtn, &QPushButton::pressed, this, &DialogGlobalTestSequences::onDeleteSequences);
    connect(uploadBtn, &QPushButton::pressed, this, &DialogGlobalTestSequences::onUploadSequences);
    connect(duplicateBtn, &QPushButton::pressed, this, &DialogGlobalTestSequences::onDuplicateSequences);

    m_model = new GlobalTestSequenceTableModel(currentDatabase(), this);
    setRead(!m_model->readRefused());
    const int idColumn = m_model->fieldIndex(QStringLiteral("Id"));
    const int nameColumn = m_model->fieldIndex(QStringLiteral("Name"));
    const int typeColumn = m_model->fieldIndex(QStringLiteral("InstrumentType"));
    const int classColumn = m_model->fieldIndex(QStringLiteral("EquipmentClass"));
    //: Column heading of the global test sequences list
    m_model->setHeaderData(nameColumn, Qt::Horizontal, tr("Name"), Qt::EditRole);
    //: Column heading of the global test sequences list
    m_model->setHeaderData(typeColumn, Qt::Horizontal, tr("Instrument Type"), Qt::EditRole);
    //: Column heading of the global test sequences list
    m_model->setHeaderData(classColumn, Qt::Horizontal, tr("Class"), Qt::EditRole);
    sequencesTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    sequencesTable->setModel(m_model);
    sequencesTable->setItemDelegateForColumn(typeColumn, new InstrumentTypeDelegate(this));
    sequencesTable->setItemDelegateForColumn(classColumn, new EquipmentClassDelegate(this));
    connect(sequencesTable, &QTableView::doubleClicked, this, &DialogGlobalTestSequences::mouseDoubleClick);
    // The view made a selection model of its own for the model; this one replaces it.
    QItemSelectionModel* viewsOwn = sequencesTable->selectionModel();
    m_selectionModel = new QItemSelectionModel(m_model, this);
    connect(m_selectionModel, &QItemSelectionModel::selectionChanged, this,
            &DialogGlobalTestSequences::selectionChanged);
    sequencesTable->setSelectionModel(m_selectionModel);
    delete viewsOwn;
    sequencesTable->hideColumn(idColumn);
    sequencesTable->resizeColumnsToContents();
    // The first size shows every column whole, the longest name too; a size the user left wins.
    int listWidth = sequencesTable->verticalHeader()->sizeHint().width() + 2 * sequencesTable->frameWidth()
        + sequencesTable->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (!sequencesTable->isColumnHidden(column))
            listWidth += sequencesTable->columnWidth(column);
    }
    // The instrument type and the class are read whole, whatever their width before; the names
    // take the rest.
    if (nameColumn >= 0)
        sequencesTable->horizontalHeader()->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
    for (int column : {typeColumn, classColumn}) {
        if (column >= 0)
            sequencesTable->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    const int leastWidth = sequencesTable->minimumWidth();
    sequencesTable->setMinimumWidth(listWidth);
    resize(size().expandedTo(layout()->totalMinimumSize()));
    sequencesTable->setMinimumWidth(leastWidth);

    // A list never shown keeps the layout the user left.
    if (wasRead())
        DialogLayoutState::restore(QString::fromLatin1(GlobalSequencesLayoutKey), this, sequencesTable);
}

DialogGlobalTestSequences::~DialogGlobalTestSequences()
{
    if (wasRead())
        DialogLayoutState::save(QString::fromLatin1(GlobalSequencesLayoutKey), this, sequencesTable);
}

int DialogGlobalTestSequences::selectedSequenceId() const
{
    return m_selectedIds.isEmpty() ? 0 : m_selectedIds.first();
}

void DialogGlobalTestSequences::refresh()
{
    m_model->select();
}

void DialogGlobalTestSequences::selectionChanged(const QItemSelection&, const QItemSelection&)
{
    m_selectedIds.clear();
    const int idColumn = m_model->fieldIndex(QStringLiteral("Id"));
    for (const QModelIndex& index : m_selectionModel->selectedIndexes()) {
        if (index.column() == idColumn)
            m_selectedIds.append(index.data().toInt());
    }
    const bool any = !m_selectedIds.isEmpty();
    editBtn->setEnabled(m_selectedIds.size() == 1);
    deleteBtn->setEnabled(any);
    uploadBtn->setEnabled(any);
    selectBtn->setEnabled(any);
    duplicateBtn->setEnabled(any);
}

void DialogGlobalTestSequences::mouseDoubleClick(const QModelIndex& index)
{
    if (index.isValid())
        onEditSequence();
}

void DialogGlobalTestSequences::onNewSequence()
{
    DialogTestSequence dialog(DialogTestSequence::GlobalSequence, 0, this);
    if (dialog.exec() == QDialog::Accepted)
        refresh();
}

void DialogGlobalTestSequences::onEditSequence()
{
    if (m_selectedIds.size() != 1)
        return;
    DialogTestSequence dialog(DialogTestSequence::GlobalSequence, m_selectedIds.first(), this);
    // Read again also when the sequence turned out to be gone (told, and the dialog rejected).
    dialog.exec();
    refresh();
}

void DialogGlobalTestSequences::onDeleteSequences()
{
    if (m_selectedIds.isEmpty())
        return;
    Database* db = currentDatabase();
    if (!db)
        return;
    db->deleteGlobalTestSequences(m_selectedIds);
    refresh();
}

void DialogGlobalTestSequences::onDuplicateSequences()
{
    Database* db = currentDatabase();
    if (m_selectedIds.isEmpty() || !db)
        return;
    // A copy that could not be stored has been reported; none of them is stored then.
    const QHash<int, QString> names = selectedNames();
    QList<int> gone;
    const bool stored = db->duplicateGlobalTestSequences(m_selectedIds, &gone);
    refresh();
    if (!stored || gone.isEmpty())
        return;
    QStringList lines;
    for (int id : qAsConst(gone))
        lines << names.value(id);
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    //: Told when global test sequences to be duplicated were deleted by another copy of the program
                    //: meanwhile; their names follow, one a line
                    tr("These test sequences are no longer in the database: another copy of the program has deleted "
                       "them. They were not duplicated.")
                        + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("sequencesGone"));
    box.exec();
}

QHash<int, QString> DialogGlobalTestSequences::selectedNames() const
{
    QHash<int, QString> names;
    const int idColumn = m_model->fieldIndex(QStringLiteral("Id"));
    const int nameColumn = m_model->fieldIndex(QStringLiteral("Name"));
    for (const QModelIndex& index : m_selectionModel->selectedRows(idColumn))
        names.insert(index.data().toInt(), index.siblingAtColumn(nameColumn).data().toString());
    return names;
}

void DialogGlobalTestSequences::onUploadSequences()
{
    QWidget* owner = mainWindow();
    DialogTransfer transfer(owner, true, false);
    //: Title of the transfer dialog when global test sequences are uploaded
    transfer.setWindowTitle(tr("Upload Global Test Sequences to Tester"));
    if (transfer.exec() != QDialog::Accepted)
        return;
    const int chosen = transfer.instrumentType();
    const int typeColumn = m_model->fieldIndex(QStringLiteral("InstrumentType"));
    for (const QModelIndex& index : m_selectionModel->selectedIndexes()) {
        if (index.column() != typeColumn)
            continue;
        const int sequenceType = index.data(Qt::EditRole).toInt();
        // A sequence goes to every tester of the family that shares it (a TX8's to a TX6/TX8).
        if ((Zv::sequenceSharingTypes(sequenceType) & chosen) != 0)
            continue;
        const QString sequenceName = Zv::InstrumentTypeString::distinctName(sequenceType);
        const QString testerName = Zv::InstrumentTypeString::distinctName(chosen);
        OrvalisMsg* log = OrvalisMsg::instance();
        log->debug(1, QStringLiteral("The chosen upload instrument type is different to the selected sequences instrument type"),
                   __FILE__, __LINE__);
        log->debug(1, QStringLiteral("Uploading to ") + testerName, __FILE__, __LINE__);
        log->debug(1, QStringLiteral("Sequence is for ") + sequenceName, __FILE__, __LINE__);
        //: Warning when global test sequences are uploaded to a tester of another type; %1 is the sequence's
        //: instrument type, %2 the chosen tester's
        QMessageBox::warning(this, windowTitle(),
                             tr("Cannot upload a %1 test sequence to a %2 tester.").arg(sequenceName, testerName));
        return;
    }

    std::unique_ptr<UploadInfo> info = UploadInfo::createForSequences(transfer.transferMode());
    if (!info)
        return;
    info->setSequenceIds(m_selectedIds);
    // Names for a sequence another copy of the program deletes before it is read.
    info->setSequenceNames(selectedNames());
    info->setInstrumentType(chosen);
    std::unique_ptr<Upload> upload;
    if (auto* serial = dynamic_cast<SerialUploadInfo*>(info.get())) {
        serial->setPortName(transfer.portName());
        serial->setBaudRate(transfer.baudRate());
        upload.reset(new SerialUpload(serial, owner));
    } else if (auto* file = dynamic_cast<FileUploadInfo*>(info.get())) {
        file->setPath(transfer.fileName());
        upload.reset(TransferCommands::createFileUpload(chosen, file, owner));
        if (!upload)
            OrvalisMsg::instance()->warning(
                1, QStringLiteral("No file upload for instrument type %1").arg(chosen), __FILE__, __LINE__);
    }
    // start() returns once the upload has ended and its worker (a file upload's) has finished,
    // so the description may go with the uploader here.
    if (upload)
        upload->start();
}
