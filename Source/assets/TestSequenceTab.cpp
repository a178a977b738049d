#include "assets/TestSequenceTab.h"

#include "assets/EquipmentClassComboBox.h"
#include "assets/SequenceBlobHolder.h"
#include "assets/TypedLengthLimit.h"
#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "support/OrvalisMsg.h"

#include "ui_TestSequenceTab.h"

#include <QMetaObject>
#include <QScopedValueRollback>

namespace {

TestSequenceTab::EditorFactory& editorFactory()
{
    static TestSequenceTab::EditorFactory factory;
    return factory;
}

} // namespace

void TestSequenceTab::setEditorFactory(EditorFactory factory)
{
    editorFactory() = std::move(factory);
}

TestSequenceTab::TestSequenceTab(QWidget* parent)
    : AssetTabBase(TestSequenceTabFlag, parent)
    , m_ui(new Ui::TestSequenceTab)
{
    m_ui->setupUi(this);
    // A name a download stored longer than a user may type is shown whole.
    TypedLengthLimit::install(m_ui->name, TypedLengthLimit::SequenceNameLength,
                              TypedLengthLimit::SequenceNameRecordLength);

    const EditorFactory& factory = editorFactory();
    m_editor = factory ? factory(m_ui->groupBox_14) : nullptr;
    if (!m_editor)
        m_editor = new SequenceBlobHolder(m_ui->groupBox_14);
    m_editor->setObjectName(QStringLiteral("testSequence"));
    m_editor->setToolTip(tr("Tests in this sequence",
                            "Tooltip: Informing user that this is a list of the tests in the selected test sequence"));
    m_ui->horizontalLayout_12->addWidget(m_editor);

    // By signature: the editor belongs to a library above this one.
    if (!connect(m_editor, SIGNAL(modified()), this, SLOT(setModified())))
        OrvalisMsg::instance()->warning(1, QStringLiteral("The sequence editor reports no changes"), __FILE__, __LINE__);
    connect(m_ui->name, &QLineEdit::textEdited, this, &TestSequenceTab::nameEdited);
    connect(m_ui->instrumentType, &InstrumentTypeComboBox::instrumentChanged, this,
            &TestSequenceTab::instrumentTypeChanged);
}

TestSequenceTab::~TestSequenceTab() = default;

QWidget* TestSequenceTab::sequenceEditor() const
{
    return m_editor;
}

void TestSequenceTab::loadSequence(int assetId, int instrumentType)
{
    // Any type: the box is set to the sequence found. A type the box shows: the user's choice,
    // or the type shown when the class changed, stays as it is.
    const bool showFoundType = instrumentType == 0;
    // Type and class changes the filling signals are not the user's.
    QScopedValueRollback<bool> guard(m_sequenceGuard, true);
    m_shownId = 0;
    if (assetId == 0 || !currentDatabase())
        return;

    QString name;
    int type = instrumentType;
    int equipmentClass = 0;
    const QByteArray data = currentDatabase()->testSequenceForAsset(assetId, name, type, equipmentClass, &m_shownId);
    if (type == 0)
        type = Zv::InstrumentTX6TX8;

    m_ui->name->setText(name);
    // Every type a download files is shown as itself and kept (2, 2048 and 4096 have no row of
    // their own), and the type of the asset shown before never stays.
    if (showFoundType)
        m_ui->instrumentType->setStoredInstrumentType(type);
    QMetaObject::invokeMethod(m_editor, "init", Qt::DirectConnection, Q_ARG(QByteArray, data),
                              Q_ARG(Zv::InstrumentType, Zv::InstrumentType(type)),
                              Q_ARG(Zv::EquipmentClass, EquipmentClassComboBox::classOf(equipmentClass)));
    // What an Apply compares with: the name and steps as shown, in the editor's own writing.
    m_shownName = m_ui->name->text();
    m_shownData = editorData();
}

QByteArray TestSequenceTab::editorData() const
{
    QByteArray data;
    QMetaObject::invokeMethod(m_editor, "data", Qt::DirectConnection, Q_RETURN_ARG(QByteArray, data));
    return data;
}

void TestSequenceTab::load(int assetId)
{
    loadSequence(assetId, 0);
    m_sequenceAssetId = assetId;
}

void TestSequenceTab::instrumentTypeChanged(Zv::InstrumentType type)
{
    if (!m_sequenceGuard)
        loadSequence(m_sequenceAssetId, type);
}

void TestSequenceTab::equipmentClassChanged(int)
{
    // The editor takes the class stored for the asset, not the one being edited.
    if (!m_sequenceGuard)
        loadSequence(m_sequenceAssetId, m_ui->instrumentType->instrumentType());
}

void TestSequenceTab::nameEdited(QString)
{
    setModified();
}

void TestSequenceTab::newAssetCreated(int assetId)
{
    m_currentAssetId = assetId;
    m_sequenceAssetId = assetId;
}

bool TestSequenceTab::apply()
{
    Database* database = currentDatabase();
    // Only the name or the steps the user changed are written to a stored sequence, so that a
    // rename keeps the steps another copy stored meanwhile, and an edit of the steps its name.
    const QByteArray data = editorData();
    Database::SequenceParts parts;
    if (m_ui->name->text() != m_shownName)
        parts |= Database::SequenceName;
    if (data != m_shownData)
        parts |= Database::SequenceData;
    // Stored and committed, or refused (reported once where it was refused) with nothing of it
    // stored: the page then keeps the edit for another Apply. A sequence shown from its row is
    // stored into that row only: one another copy of the program deleted meanwhile is not made
    // anew (Gone, told by the page).
    Database::EditOutcome outcome = Database::EditOutcome::Failed;
    int storedId = m_shownId;
    const bool stored = DatabaseTransaction::runAndEnd(database, [&]() {
        if (m_shownId > 0) {
            outcome = database->updateTestSequence(m_shownId, m_ui->name->text(), data, parts);
            return outcome == Database::EditOutcome::Stored;
        }
        storedId = database->saveTestSequenceForAsset(m_currentAssetId, m_ui->instrumentType->instrumentType(),
                                                      m_ui->name->text(), data, parts);
        return storedId > 0;
    });
    if (!stored) {
        setAppliedOutcome(outcome == Database::EditOutcome::Gone ? outcome : Database::EditOutcome::Failed);
        return false;
    }
    setAppliedOutcome(Database::EditOutcome::Stored);
    // A second apply compares with what this one stored, in the row it stored.
    m_shownId = storedId;
    m_shownName = m_ui->name->text();
    m_shownData = data;
    return true;
}
