/*
 * Fills the chooser's name box directly and queues its accept step, so typeFileName() returns
 * before the dialog acts on the name.
 */
#include "FileDialogAnswers.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

void typeFileName(QWidget* chooser, const QString& name)
{
    // A failed check returns from this function only; the caller carries on.
    QVERIFY(chooser);
    auto* dialog = qobject_cast<QFileDialog*>(chooser);
    QVERIFY2(dialog, chooser->metaObject()->className());
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY2(nameBox, "the chooser is the platform's, without a name box");
    nameBox->setText(name);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}
