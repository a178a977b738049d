/*
 * Offers a list of instrument families and carries the chosen row from one dialog to the next. The
 * constructor takes the row from the setting, or from the process-wide variable when nothing is
 * stored. A change in the list updates that variable at once, and the destructor writes it back,
 * so a cancelled dialog also passes on its row.
 */
#include "assets/DialogMultiAssetPrint.h"

#include "support/Settings.h"

#include "ui_DialogMultiAssetPrint.h"

#include <QDataStream>

namespace {
const char* const kSettingKey = "win/DialogMultiAssetPrint";

// The row last chosen, shared by every dialog of the process.
int g_rememberedRow = 0;
} // namespace

DialogMultiAssetPrint::DialogMultiAssetPrint(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogMultiAssetPrint)
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &DialogMultiAssetPrint::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &DialogMultiAssetPrint::reject);

    Zv::Settings settings;
    const QByteArray stored = settings.value(QLatin1String(kSettingKey)).toByteArray();
    // An unreadable row comes back as -1 and becomes 0, the first row.
    if (!stored.isEmpty())
        g_rememberedRow = qMax(0, readRememberedRow(stored, m_ui->instrumentType->count()));
    // Covers a row kept in the process that this list is too short for.
    if (g_rememberedRow >= m_ui->instrumentType->count())
        g_rememberedRow = 0;
    m_ui->instrumentTypeGroup->show();
    m_ui->instrumentType->setCurrentIndex(g_rememberedRow);
    // Connected last, so that restoring the row does not pass through the slot.
    connect(m_ui->instrumentType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DialogMultiAssetPrint::instrumentTypeChanged);
}

DialogMultiAssetPrint::~DialogMultiAssetPrint()
{
    Zv::Settings settings;
    settings.setValue(QLatin1String(kSettingKey), rememberedRowBytes(g_rememberedRow));
}

void DialogMultiAssetPrint::resetRememberedRow()
{
    g_rememberedRow = 0;
}

int DialogMultiAssetPrint::instrumentType() const
{
    return m_ui->instrumentType->instrumentType();
}

int DialogMultiAssetPrint::readRememberedRow(const QByteArray& stored, int rowCount)
{
    QDataStream in(stored);
    in.setVersion(QDataStream::Qt_4_8);
    in.setByteOrder(QDataStream::BigEndian);
    qint32 row = -1;
    in >> row;
    if (in.status() != QDataStream::Ok || row < 0 || row >= rowCount)
        return -1;
    return row;
}

QByteArray DialogMultiAssetPrint::rememberedRowBytes(int row)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Version and byte order must match readRememberedRow; row 2 is stored as the bytes 00 00 00
    // 02.
    out.setVersion(QDataStream::Qt_4_8);
    out.setByteOrder(QDataStream::BigEndian);
    out << qint32(row);
    return bytes;
}

void DialogMultiAssetPrint::accept()
{
    QDialog::accept();
}

void DialogMultiAssetPrint::instrumentTypeChanged(int index)
{
    g_rememberedRow = index;
}
