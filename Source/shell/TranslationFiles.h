#pragma once

#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>

// A translation file and the locale its name gives: the two letters before ".qm"
// ("orvalis_en.qm" gives English). A code that names no language gives the "C" locale.
using TranslationEntry = QPair<QLocale, QString>;

// The locale named by the two characters before ".qm" of a translation file's path.
QLocale localeOfTranslationFile(const QString& path);

// The name a translation is offered under, the same in the first-start question and the language
// menu: its language's name; the neutral locale (a code that names no language, as "us") is the
// American variant of English, "English (American)".
QString translationName(const QLocale& locale);

// Appends one entry per "*.qm" file of the folder, in file-name order (case ignored); the
// entry's path is the folder's path joined with the file name. A missing or empty folder
// appends nothing.
void translationFiles(const QString& folder, QList<TranslationEntry>& entries);

// The "Translations" folder beside the program, or in the working folder when there is none
// beside the program.
QString translationsFolder();

// One entry per "*.qm" file of the translations folder, each path in the form the settings keep:
// "Translations/<file name>".
void availableTranslations(QList<TranslationEntry>& entries);

// The file a kept translation path names: a relative path is looked up beside the program
// first, then in the working folder.
QString translationFilePath(const QString& path);
