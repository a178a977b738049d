#include "support/DialogFile.h"

#include "support/PercentTokens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>

namespace Zv {

DialogFile::DialogFile(QWidget* parent)
    : QFileDialog(parent, Qt::WindowFlags())
{
}

namespace {
// Runs the program's own dialog once it is set up: the caption and the options are applied
// unchanged; the result is the first selected file, or an empty text on cancel.
QString runOwnDialog(DialogFile& dialog, const QString& caption, QFileDialog::Options options,
                     QString* selectedFilterOut = nullptr)
{
    dialog.setWindowTitle(caption);
    dialog.setOptions(options);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    if (selectedFilterOut)
        *selectedFilterOut = dialog.selectedNameFilter();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void applyNameFilter(DialogFile& dialog, const QString& filter, const QString* selectedFilter)
{
    dialog.setNameFilter(filter);
    if (selectedFilter)
        dialog.selectNameFilter(*selectedFilter);
}
} // namespace

QString DialogFile::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                         QFileDialog::Options options)
{
    // Run as a dialog object either way: where the platform has no dialog of its own, Qt's
    // widgets stand in for it, and its list of completions takes a press like ours does.
    DialogFile dialog(parent);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(dir);
    return runOwnDialog(dialog, caption, options);
}

QString DialogFile::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter, QString* selectedFilter, QFileDialog::Options options)
{
    if (!options.testFlag(QFileDialog::DontUseNativeDialog))
        return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter, options);

    DialogFile dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A folder is where the dialog opens; a file that exists is proposed in its folder, as the
    // framework's own dialog proposes it.
    if (QFileInfo(dir).isFile())
        dialog.selectFile(dir);
    else
        dialog.setDirectory(dir);
    applyNameFilter(dialog, filter, selectedFilter);
    // The open variant does not report the chosen filter back.
    return runOwnDialog(dialog, caption, options);
}

namespace {
// The extension of the first pattern of a name filter ("SQL files (*.sql)" gives "sql"); empty
// when it has none.
QString dialogFileFilterSuffix(const QString& filter)
{
    const int open = filter.indexOf(QLatin1String("(*."));
    if (open < 0)
        return QString();
    const int start = open + 3;
    int end = start;
    while (end < filter.size() && filter.at(end).isLetterOrNumber())
        ++end;
    return filter.mid(start, end - start);
}
} // namespace

QString DialogFile::getSaveFileName(QWidget* parent, const QString& caption, const QString& fileName,
                                    const QString& filter, QString* selectedFilter, QFileDialog::Options options,
                                    bool suffixFromFilter)
{
    if (!options.testFlag(QFileDialog::DontUseNativeDialog) && !suffixFromFilter)
        return QFileDialog::getSaveFileName(parent, caption, fileName, filter, selectedFilter, options);

    DialogFile dialog(parent);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A folder is where the dialog opens, with no name proposed.
    if (!fileName.isEmpty() && QFileInfo(fileName).isDir())
        dialog.setDirectory(fileName);
    else
        dialog.selectFile(fileName);
    applyNameFilter(dialog, filter, selectedFilter);
    if (suffixFromFilter) {
        // A name typed without an extension takes that of the chosen file type, before the
        // dialog asks about replacing a file of that name.
        dialog.setDefaultSuffix(dialogFileFilterSuffix(dialog.selectedNameFilter()));
        connect(&dialog, &QFileDialog::filterSelected, &dialog,
                [&dialog](const QString& chosen) { dialog.setDefaultSuffix(dialogFileFilterSuffix(chosen)); });
    }
    return runOwnDialog(dialog, caption, options, selectedFilter);
}

QString DialogFile::expandReferences(const QString& path)
{
    QString expanded;
    const QList<PercentToken> tokens = splitPercentTokens(path, QStringLiteral("%"), QStringLiteral("%"), true);
    for (const PercentToken& token : tokens) {
        if (token.kind == PercentToken::Literal) {
            expanded += token.text;
            continue;
        }
        const QByteArray name = token.text.toLocal8Bit();
        if (name.isEmpty() || !qEnvironmentVariableIsSet(name.constData())) {
            expanded += token.text;
            continue;
        }
        const QString value = qEnvironmentVariable(name.constData());
        const QFileInfo info(value);
        if (!value.isEmpty() && info.isAbsolute() && info.isDir())
            expanded = value;
        else
            expanded += value;
    }
    return expanded;
}

void DialogFile::setVisible(bool visible)
{
    QFileDialog::setVisible(visible);
    if (!visible || m_completions)
        return;
    // Only the dialog drawn with widgets has a name box; the platform's own has none.
    auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!nameBox || !nameBox->completer())
        return;
    // Installed after the completer's own filter, so it sees the press first.
    m_completions = nameBox->completer()->popup();
    m_completions->installEventFilter(this);
}

bool DialogFile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_completions || event->type() != QEvent::MouseButtonPress)
        return QFileDialog::eventFilter(watched, event);
    const auto* press = static_cast<QMouseEvent*>(event);
    if (m_completions->rect().contains(press->pos()) || press->button() != Qt::LeftButton)
        return QFileDialog::eventFilter(watched, event);
    // A press outside the list, on a button of this dialog: the list closes without handing the
    // press on a second time later (it would arrive after its release), and the button acts.
    auto* button = qobject_cast<QAbstractButton*>(childAt(mapFromGlobal(press->globalPos())));
    auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!button || !button->isEnabled() || !buttons || !buttons->isAncestorOf(button))
        return QFileDialog::eventFilter(watched, event);
    m_completions->setAttribute(Qt::WA_NoMouseReplay);
    m_completions->hide();
    m_completions->setAttribute(Qt::WA_NoMouseReplay, false);
    button->click();
    return true;
}

void DialogFile::accept()
{
    const QStringList files = selectedFiles();
    if (files.size() != 1) {
        QFileDialog::accept();
        return;
    }
    const QString expanded = expandReferences(files.first());
    if (fileMode() != QFileDialog::Directory && !expanded.isEmpty() && QFileInfo(expanded).isDir()) {
        setDirectory(expanded);
        return;
    }
    QFileDialog::accept();
}

} // namespace Zv
