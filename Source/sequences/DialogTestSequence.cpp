#include "sequences/DialogTestSequence.h"

#include "assets/EquipmentClassComboBox.h"
#include "assets/InstrumentTypeComboBox.h"
#include "assets/TypedLengthLimit.h"
#include "database/Database.h"
#include "database/GlobalSequenceEdit.h"
#include "database/WindowRead.h"
#include "sequences/DialogLayoutState.h"
#include "sequences/TestSequence.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {
const char* const TestSequenceLayoutKey = "win/TestSequence";
// The first size of the dialog, within the screen.
const int kSequenceDialogWidth = 900;
const int kSequenceDialogHeight = 680;

// Instrument types that cannot have sequences, with the text shown for each (not translated).
const QMap<int, QString>& typesWithoutSequences()
{
    static const QMap<int, QString> texts = {
        {32, QStringLiteral("Halvern ESAEX9 does not support creation of test sequences")},
        {256, QStringLiteral("Halvern Dextan does not support creation of test sequences")},
    };
    return texts;
}

// The electrical-safety testers, each model of both families (a download stores 2 and 2048 too).
bool classChoosable(int type)
{
    return type != 0 && (Zv::sequenceSharingTypes(type) & (Zv::InstrumentTX6TX8 | Zv::InstrumentTX6TX8Plus)) != 0;
}
} // namespace

DialogTestSequence::DialogTestSequence(Source source, int id, QWidget* parent)
    : ReadDialog(parent)
{
    m_readOnly = source == ResultSetView;
    m_sequenceId = m_readOnly ? 0 : id;
    buildForm();
    Database* db = currentDatabase();

    if (m_readOnly) {
        QString sequenceName;
        int testerType = 0;
        int cls = 0;
        QByteArray data;
        if (db && !readSequence(*db, [&]() {
                bool ok = false;
                data = db->resultSetTestSequence(id, sequenceName, testerType, cls, &ok);
                return ok;
            }))
            return;
        name->setText(sequenceName);
        name->setReadOnly(true);
        instrumentType->setStoredInstrumentType(testerType);
        instrumentType->setReadOnly(true);
        equipmentClass->setStoredEquipmentClass(cls);
        equipmentClass->setReadOnly(true);
        testSequence->init(data, Zv::InstrumentType(testerType), EquipmentClassComboBox::classOf(cls));
        testSequence->setReadOnly(true);
        return;
    }

    if (m_sequenceId < 1) {
        testSequence->setImportEnabled(db && db->globalTestSequenceCount() > 0);
    } else if (db) {
        QString sequenceName;
        int type = 0;
        int cls = 0;
        QByteArray data;
        Database::EditOutcome read = Database::EditOutcome::Failed;
        if (!readSequence(*db, [&]() {
                data = db->globalTestSequence(m_sequenceId, sequenceName, type, cls, &read);
                return read != Database::EditOutcome::Failed;
            }))
            return;
        if (read == Database::EditOutcome::Gone) {
            //: Told when a global test sequence is opened that another copy of the program deleted meanwhile
            message(tr("This test sequence is no longer in the database: another copy of the program has deleted it."));
            setRead(false);
            return;
        }
        name->setText(sequenceName);
        // Every type a download stores is shown as itself (2, 2048 and 4096 have no entry of
        // their own) and kept unless the user chooses another.
        instrumentType->setStoredInstrumentType(type);
        equipmentClass->setStoredEquipmentClass(cls);
        equipmentClass->setEnabled(classChoosable(type));
        testSequence->init(data, Zv::InstrumentType(type), EquipmentClassComboBox::classOf(cls));
        m_storedName = sequenceName;
        m_storedType = type;
        m_storedClass = cls;
        m_storedData = data;
        m_shownData = testSequence->data();
    }
    DialogLayoutState::restore(QString::fromLatin1(TestSequenceLayoutKey), this);
    connect(equipmentClass, &EquipmentClassComboBox::equipmentClassChanged, this,
            &DialogTestSequence::equipmentClassChanged);
    connect(instrumentType, &InstrumentTypeComboBox::instrumentChanged, this, &DialogTestSequence::instrumentChanged);
}

bool DialogTestSequence::readSequence(Database& database, const std::function<bool()>& read)
{
    //: What could not be read when another program holds the database
    setRead(WindowRead::run(database.connection(), tr("the test sequence"), read) == WindowRead::Read);
    return wasRead();
}

DialogTestSequence::~DialogTestSequence()
{
    // An editor never shown keeps the layout the user left.
    if (wasRead())
        DialogLayoutState::save(QString::fromLatin1(TestSequenceLayoutKey), this);
}

void DialogTestSequence::buildForm()
{
    setObjectName(QStringLiteral("DialogTestSequence"));
    // Room for an expanded step and its settings; a size stored by the user wins.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    resize(qMin(kSequenceDialogWidth, screen.width() * 9 / 10), qMin(kSequenceDialogHeight, screen.height() * 9 / 10));
    //: Title of the dialog showing one test sequence
    setWindowTitle(tr("Test Sequence"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto* groupBox_13 = new QGroupBox(this);
    groupBox_13->setObjectName(QStringLiteral("groupBox_13"));
    //: Title of the group with the name, type and class of a test sequence
    groupBox_13->setTitle(tr("Info"));
    auto* gridLayout = new QGridLayout(groupBox_13);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    auto label = [groupBox_13, gridLayout](const char* objectName, const QString& text, int row) {
        auto* l = new QLabel(text, groupBox_13);
        l->setObjectName(QString::fromLatin1(objectName));
        gridLayout->addWidget(l, row, 0);
    };
    //: Label of the test sequence's name
    label("label_36", tr("Name:"), 0);
    name = new QLineEdit(groupBox_13);
    name->setObjectName(QStringLiteral("name"));
    // A name a download stored longer than a user may type is shown whole, so that OK keeps it.
    TypedLengthLimit::install(name, TypedLengthLimit::SequenceNameLength,
                              TypedLengthLimit::SequenceNameRecordLength);
    //: Tooltip of the test sequence's name
    name->setToolTip(tr("Enter name for test sequence"));
    gridLayout->addWidget(name, 0, 1);
    //: Label of the test sequence's instrument type
    label("label_2", tr("Instrument Type:"), 1);
    instrumentType = new InstrumentTypeComboBox(groupBox_13);
    instrumentType->setObjectName(QStringLiteral("instrumentType"));
    gridLayout->addWidget(instrumentType, 1, 1);
    //: Label of the test sequence's equipment class
    label("label", tr("Equipment Class:"), 2);
    equipmentClass = new EquipmentClassComboBox(groupBox_13);
    equipmentClass->setObjectName(QStringLiteral("equipmentClass"));
    //: Tooltip of the test sequence's equipment class
    equipmentClass->setToolTip(tr("Select equipment class being used"));
    gridLayout->addWidget(equipmentClass, 2, 1);
    verticalLayout->addWidget(groupBox_13);

    auto* groupBox_14 = new QGroupBox(this);
    groupBox_14->setObjectName(QStringLiteral("groupBox_14"));
    //: Title of the group holding the steps of a test sequence
    groupBox_14->setTitle(tr("Test Sequence"));
    //: Tooltip of the group holding the steps of a test sequence
    groupBox_14->setToolTip(tr("Import test sequence"));
    auto* horizontalLayout_12 = new QHBoxLayout(groupBox_14);
    horizontalLayout_12->setObjectName(QStringLiteral("horizontalLayout_12"));
    testSequence = new TestSequence(groupBox_14);
    testSequence->setObjectName(QStringLiteral("testSequence"));
    //: Tooltip of the steps of a test sequence
    testSequence->setToolTip(tr("Tests in this sequence"));
    horizontalLayout_12->addWidget(testSequence);
    verticalLayout->addWidget(groupBox_14);

    buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DialogTestSequence::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int DialogTestSequence::sequenceId() const
{
    return m_sequenceId;
}

void DialogTestSequence::message(const QString& text)
{
    QMessageBox box(this);
    box.setText(text);
    box.exec();
}

void DialogTestSequence::reinitialise()
{
    testSequence->init(testSequence->data(), Zv::InstrumentType(instrumentType->instrumentType()),
                       equipmentClass->equipmentClass());
}

void DialogTestSequence::instrumentChanged(Zv::InstrumentType type)
{
    if (!classChoosable(type))
        equipmentClass->setCurrentIndex(0);
    equipmentClass->setEnabled(classChoosable(type));
    reinitialise();
}

void DialogTestSequence::equipmentClassChanged(Zv::EquipmentClass)
{
    reinitialise();
}

void DialogTestSequence::accept()
{
    if (m_readOnly) {
        QDialog::accept();
        return;
    }
    const int type = instrumentType->instrumentType();
    const bool stored = m_sequenceId > 0;
    // A type that cannot have sequences is refused when it is chosen; a sequence a download
    // stored under it is kept, and may be renamed.
    const auto refused = typesWithoutSequences().constFind(type);
    if (refused != typesWithoutSequences().constEnd() && !(stored && type == m_storedType)) {
        message(refused.value());
        return;
    }
    Database* db = currentDatabase();
    if (!db)
        return;
    // Steps the user left as they were keep the bytes they were stored with, whatever the editors
    // would write for them.
    const QByteArray shownData = testSequence->data();
    const QByteArray data = stored && shownData == m_shownData ? m_storedData : shownData;
    const int cls = equipmentClass->storedEquipmentClass();
    if (stored && name->text() == m_storedName && type == m_storedType && cls == m_storedClass
        && data == m_storedData) {
        // Nothing changed: nothing is written.
        QDialog::accept();
        return;
    }
    // The name is checked by the rule a download of the type finds a sequence again with; a
    // save that keeps the sequence's key (an unnamed one left unnamed too) is never refused.
    if (!db->globalTestSequenceKeepsKey(m_sequenceId, name->text(), type)) {
        if (name->text().trimmed().isEmpty()) {
            //: Message when a global test sequence is stored without a name
            message(tr("A global test sequence must have a name."));
            return;
        }
        const int clash = db->globalTestSequenceNameClash(m_sequenceId, name->text(), type);
        if (clash < 0)
            return;
        if (clash > 0) {
            //: Message when a global test sequence is stored under a name already used
            message(tr("A global test sequence already exists with the same name. Please choose another."));
            return;
        }
    }
    // What the user left as it was shown is not written: it keeps what a download or another
    // copy of the program stored meanwhile.
    GlobalSequenceEdit edit;
    if (!stored || name->text() != m_storedName)
        edit.name = name->text();
    if (!stored || type != m_storedType)
        edit.instrumentType = type;
    if (!stored || cls != m_storedClass)
        edit.equipmentClass = cls;
    if (!stored || data != m_storedData)
        edit.data = data;
    const int id = db->saveGlobalTestSequence(m_sequenceId, edit);
    if (id < 0)
        return;
    if (id == 0) {
        // Another copy of the program deleted it since it was opened: nothing was stored.
        //: Told when OK is pressed on a global test sequence another copy of the program deleted meanwhile
        message(tr("This test sequence is no longer in the database: another copy of the program has deleted it. "
                   "Your changes were not stored."));
        QDialog::reject();
        return;
    }
    m_sequenceId = id;
    QDialog::accept();
}
