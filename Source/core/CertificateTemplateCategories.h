#pragma once

#include <QString>
#include <QStringList>

// The template names and languages of the certificate templates in the data folder's
// "Certificates/Templates": one folder per instrument family, in it one folder per variant named
// "<name> (<language>)" holding the variant's .html or .htm files. Both lists are emptied, then
// receive each distinct value once, in the order the scan first meets it. Files at another
// depth and variant folders without a language in parentheses are ignored.
void certificateTemplateCategories(QStringList& names, QStringList& languages);

// Whether the folder of one instrument family (below "Certificates/Templates") holds a template
// the scan above lists: a variant folder "<name> (<language>)" with an .html or .htm file in it.
bool certificateFamilyHoldsTemplate(const QString& familyFolder);
