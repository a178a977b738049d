#pragma once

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
// Places every carried template below the folder (the data folder's "Certificates/Templates")
// when that folder is missing or empty; a folder that holds anything, a user's own templates
// above all, is left as it is. Returns the number of files written; a file that cannot be
// written is logged and the others are still written.
int install(const QString& templatesFolder);

} // namespace CertificateStartingTemplates
