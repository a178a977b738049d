/*
 * Joins the heading and the lines into one text and waits in exec() until the box is closed; the
 * heading gets no line break added.
 */
#include "stepeditors/RCurveErrorBox.h"

#include "core/Accessors.h"
#include "core/MainWindowBase.h"

#include <QMessageBox>

void showRCurveErrors(const QString& heading, const QStringList& lines)
{
    QString text = heading;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, mainWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
