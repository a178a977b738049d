#pragma once

#include <QStringList>

// The template names and languages of the certificate templates in the data folder's
// "Certificates/Templates": one folder per instrument family, in it one folder per variant named
// "<name> (<language>)" holding the variant's .html or .htm files. Both lists are emptied, then
// receive each distinct value once, in the order the scan first meets it. Files at another
// depth and variant folders without a language in parentheses are ignored.
void certificateTemplateCategories(QStringList& names, QStringList& languages);
