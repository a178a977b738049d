#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The plain starting template "Standard (English)" of every instrument family, carried by the
// program as a resource, and their placing in the data folder so that a fresh installation has
// something to print with.
namespace CertificateStartingTemplates {

// The templates carried, each as its path below the template folder:
// "<family>/Standard (English)/template.html".
QStringList files();
// The bytes of one of them; empty for a path that is not carried.
QByteArray contents(const QString& file);

// What placing the templates came to.
struct Placing
{
    QString folder;     // the template folder
    int written = 0;    // files written
    // The family folders left without a template because their files could not be written, and
    // the system's reason (the first one met).
    QStringList unwritten;
    QString reason;
};

// Places the carried templates of every family whose folder below the template folder (the data
// folder's "Certificates/Templates") holds no template the generator lists: missing, empty, or
// left so by a start that could not write. A family folder that holds a template, a user's own
// above all, is left as it is. Each file is written whole or not at all; one that cannot be
// written is logged and the others are still written.
Placing place(const QString& templatesFolder);
// The same, returning the number of files written.
int install(const QString& templatesFolder);

// What the user is told of a placing that left families without their template, naming the
// folder, the reason and the families; empty when none was left so.
QString unwrittenText(const Placing& placing);

} // namespace CertificateStartingTemplates
