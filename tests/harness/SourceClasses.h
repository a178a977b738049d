#pragma once

// The classes declared in the program's sources, found by reading them as text: for the checks
// that walk every class of a kind (every item model, every window), so that a new one has a case.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace SourceClasses {

// The source text without its comments, string and character literals, so that a class named in
// either is not taken for one declared.
QString codeOf(const QString& text);

// Every class below the folder derived, directly or through others declared there, from a class
// of Qt's that the predicate takes (given its name without a namespace), each with the file that
// declares it (relative to the folder). A class in a named namespace is known by its qualified
// name ("Zv::DialogFile"), and a base is looked for in the class's own namespace first, so that
// two classes of one name stay apart.
QHash<QString, QString> derivedFrom(const QString& folder, const std::function<bool(const QString& qtBase)>& isRoot);
// Every class below the folder derived, directly or through others declared there, from the
// program's class named (qualified where it is in a namespace), each with the file that declares
// it.
QHash<QString, QString> derivedFromClass(const QString& folder, const QString& programClass);

// For a table test whose cases name the classes found (name and file, as above): the classes
// found without a case ("Name (file)"), and the names of cases that name no class found; each
// sorted.
QStringList uncased(const QHash<QString, QString>& found, const QSet<QString>& cased);
QStringList staleCases(const QHash<QString, QString>& found, const QSet<QString>& cased);

// A function defined in a source: its name as qualified where it is defined, with the classes and
// named namespaces around the definition ("Database::mergePlaces", "PlaceRows::recycleAndRemove",
// a helper of an anonymous namespace by its own name), the file (relative to the folder) and its
// body without comments and literals (codeOf).
struct Function
{
    QString name;
    QString file;
    QString body;
};

// Every function defined in the .cpp files below the folder: for the checks that walk every
// function of a kind (every writer of the database), so that a new one has a case.
QVector<Function> functionsUnder(const QString& folder);

} // namespace SourceClasses
