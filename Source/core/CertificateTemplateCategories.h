#pragma once

#include <QString>
#include <QStringList>

// The template names and languages of the certificate templates in the data folder's
// "Certificates/Templates": one folder per instrument family, in it one folder per variant named
// "<name> (<language>)" holding the variant's .html or .htm files. Both lists are emptied, then
// receive each distinct value once: the starting template's name ("Standard") and language
// ("English") first when found, the others in alphabetical order (letter case aside), whatever
// order the file system lists the folders in, so that a form with no choice kept opens on the
// same template on every machine. Files at another depth and variant folders without a
// language in parentheses are ignored.
void certificateTemplateCategories(QStringList& names, QStringList& languages);

// Whether the folder of one instrument family (below "Certificates/Templates") holds a template
// the scan above lists: a variant folder "<name> (<language>)" with an .html or .htm file in it.
bool certificateFamilyHoldsTemplate(const QString& familyFolder);
