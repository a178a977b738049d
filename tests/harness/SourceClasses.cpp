/*
 * Reads C++ sources as text, with regular expressions and brace counting, to list the classes that
 * derive from given bases and the functions that have a body. codeOf() first blanks comments and
 * literals, so that braces and names inside them do not mislead the later searches. derivedFrom()
 * and derivedFromClass() share derivedFromRoots(), which gathers the class heads of the whole
 * folder before it follows their bases; uncased() and staleCases() compare such a result with a
 * set of names, one in each direction. functionsUnder() is separate and walks each .cpp file once.
 * A file that cannot be opened is skipped.
 */
#include "SourceClasses.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

namespace SourceClasses {

// The leftmost match wins, so the slashes in "a//b" go with the string and are not taken for a
// comment. A space replaces each match, which keeps the words around it apart but shifts
// positions: offsets hold in the returned text only.
QString codeOf(const QString& text)
{
    // Raw strings first (their text may hold quotes), then comments, strings and characters.
    static const QRegularExpression noise(
        QStringLiteral("R\"([^(\\s]*)\\(.*?\\)\\1\"") + QStringLiteral("|//[^\\n]*|/\\*.*?\\*/")
            + QStringLiteral("|\"(?:[^\"\\\\\\n]|\\\\.)*\"|'(?:[^'\\\\\\n]|\\\\.)*'"),
        QRegularExpression::DotMatchesEverythingOption);
    QString code = text;
    code.replace(noise, QStringLiteral(" "));
    return code;
}

namespace {

// The classes below the folder derived from a class of Qt's that isRoot takes or, where
// programRoot is given, from that class of the program (by its qualified name).
QHash<QString, QString> derivedFromRoots(const QString& folder, const std::function<bool(const QString& qtBase)>& isRoot,
                                         const QString& programRoot)
{
    static const QRegularExpression namespaceHead(QStringLiteral("\\bnamespace\\s+(\\w+)\\s*\\{"));
    // Each class head: its name and its list of bases.
    static const QRegularExpression head(
        QStringLiteral("\\b(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?:\\s*([^{;]*)\\{"));
    struct Head
    {
        QString file;
        QStringList bases; // as written
        QString space;     // the namespace it is declared in
    };
    QHash<QString, Head> heads;
    QDirIterator files(folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString code = codeOf(QString::fromUtf8(file.readAll()));
        // Each named namespace's body: from its opening brace to the one that closes it.
        struct Body
        {
            int from;
            int to;
            QString name;
        };
        QVector<Body> bodies;
        auto spaces = namespaceHead.globalMatch(code);
        while (spaces.hasNext()) {
            const QRegularExpressionMatch found = spaces.next();
            int depth = 0;
            // Starts on the opening brace, so depth is 1 at once and reaches 0 at its partner; a
            // body that never closes runs to the end of the text.
            int at = found.capturedEnd() - 1;
            for (; at < code.size(); ++at) {
                depth += code.at(at) == QLatin1Char('{') ? 1 : code.at(at) == QLatin1Char('}') ? -1 : 0;
                if (depth == 0)
                    break;
            }
            bodies.append({found.capturedEnd(), at, found.captured(1)});
        }
        auto match = head.globalMatch(code);
        while (match.hasNext()) {
            const QRegularExpressionMatch found = match.next();
            QString space;
            // There is no break because bodies stand in the order of their opening, so the last
            // that holds the class is the innermost. A class C in b within a is filed as b::C.
            for (const Body& body : qAsConst(bodies))
                if (body.from <= found.capturedStart() && found.capturedStart() < body.to)
                    space = body.name;
            QStringList bases;
            // For "public QObject, private Mixin<int>" this yields "QObject" and "Mixin", since
            // names are later compared as plain text.
            for (QString base : found.captured(2).split(QLatin1Char(','))) {
                base.remove(QRegularExpression(QStringLiteral("\\b(public|protected|private|virtual)\\b")));
                base = base.trimmed();
                if (base.contains(QLatin1Char('<')))
                    base.truncate(base.indexOf(QLatin1Char('<')));
                bases << base.trimmed();
            }
            const QString name = space.isEmpty() ? found.captured(1) : space + QStringLiteral("::") + found.captured(1);
            heads.insert(name, Head{QDir(folder).relativeFilePath(path), bases, space});
        }
    }
    QHash<QString, QString> derived;
    // A base names a class of the program in the class's own namespace first, then outside any;
    // any other is Qt's.
    const auto isDerived = [&](const Head& h, const QString& base) {
        // With programRoot Ns::Base, a class in Ns that writes Base matches through inSpace. A
        // class in Other that writes Ns::Base matches by the name as written, provided no
        // Other::Ns::Base is among the heads.
        const QString inSpace = h.space.isEmpty() ? base : h.space + QStringLiteral("::") + base;
        if (!programRoot.isEmpty() && (inSpace == programRoot || (!heads.contains(inSpace) && base == programRoot)))
            return true;
        if (heads.contains(inSpace))
            return derived.contains(inSpace);
        if (heads.contains(base))
            return derived.contains(base);
        return isRoot(base.section(QStringLiteral("::"), -1));
    };
    // The hash has no useful order, so passes repeat until one adds nothing. With C derived from B
    // and B from a root, a pass that meets C first takes only B; the next takes C, and a third
    // ends the loop. Bases that form a circle end it too, as derived only grows.
    for (bool grown = true; grown;) {
        grown = false;
        for (auto it = heads.cbegin(); it != heads.cend(); ++it) {
            if (derived.contains(it.key()))
                continue;
            for (const QString& base : it.value().bases) {
                if (isDerived(it.value(), base)) {
                    derived.insert(it.key(), it.value().file);
                    grown = true;
                    break;
                }
            }
        }
    }
    return derived;
}

} // namespace

QHash<QString, QString> derivedFrom(const QString& folder, const std::function<bool(const QString& qtBase)>& isRoot)
{
    return derivedFromRoots(folder, isRoot, QString());
}

QHash<QString, QString> derivedFromClass(const QString& folder, const QString& programClass)
{
    // No Qt base counts here, so only a chain that reaches programClass is followed.
    return derivedFromRoots(folder, [](const QString&) { return false; }, programClass);
}

// With found holding A from a.h and B, and cased holding B and C, this gives "A (a.h)" and
// staleCases() gives "C". Both sort, as hash order is arbitrary.
QStringList uncased(const QHash<QString, QString>& found, const QSet<QString>& cased)
{
    QStringList missing;
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (!cased.contains(it.key()))
            missing << QStringLiteral("%1 (%2)").arg(it.key(), it.value());
    }
    missing.sort();
    return missing;
}

QStringList staleCases(const QHash<QString, QString>& found, const QSet<QString>& cased)
{
    QStringList stale;
    for (const QString& name : cased) {
        if (!found.contains(name))
            stale << name;
    }
    stale.sort();
    return stale;
}

} // namespace SourceClasses

namespace SourceClasses {

QVector<Function> functionsUnder(const QString& folder)
{
    // Preprocessor lines (a macro's braces are not the code's), the head of a scope whose functions
    // are looked for within it, and the name a function's head gives before its parameters.
    static const QRegularExpression directive(QStringLiteral("^[ \\t]*#[^\\n]*(?:\\\\\\n[^\\n]*)*"),
                                              QRegularExpression::MultilineOption);
    static const QRegularExpression scopeHead(QStringLiteral("\\b(namespace|class|struct|union|enum)\\b\\s*(\\w*)"));
    static const QRegularExpression named(QStringLiteral("(~?[A-Za-z_]\\w*(?:\\s*::\\s*~?[A-Za-z_]\\w*)*)\\s*\\("));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QVector<Function> found;
    QDirIterator files(folder, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString code = codeOf(QString::fromUtf8(file.readAll()));
        code.replace(directive, QStringLiteral(" "));
        const QString relative = QDir(folder).relativeFilePath(path);
        QStringList scopes; // each open scope's name; empty for an anonymous one, an enum or braces of data
        // Marks where the head of the next brace begins: just after the last semicolon or brace
        // handled.
        int start = 0;
        for (int at = 0; at < code.size(); ++at) {
            const QChar c = code.at(at);
            if (c == QLatin1Char(';')) {
                start = at + 1;
                continue;
            }
            if (c == QLatin1Char('}')) {
                if (!scopes.isEmpty())
                    scopes.removeLast();
                start = at + 1;
                continue;
            }
            if (c != QLatin1Char('{'))
                continue;
            const QString head = code.mid(start, at - start);
            const int paren = head.indexOf(QLatin1Char('('));
            const QRegularExpressionMatch scope = scopeHead.match(head);
            // No parenthesis, or a scope word before it, makes this a scope to enter. In "void
            // f(struct X* x)" the word comes after the parenthesis, so the brace opens a function
            // body.
            if (paren < 0 || (scope.hasMatch() && scope.capturedStart() < paren)) {
                // An entry is pushed even without a name, so that each closing brace takes off its
                // own.
                scopes << (scope.hasMatch() && scope.captured(1) != QLatin1String("enum") ? scope.captured(2) : QString());
                start = at + 1;
                continue;
            }
            int end = at;
            for (int depth = 0; end < code.size(); ++end) {
                depth += code.at(end) == QLatin1Char('{') ? 1 : code.at(end) == QLatin1Char('}') ? -1 : 0;
                if (depth == 0)
                    break;
            }
            const QRegularExpressionMatch name = named.match(head);
            const int assigned = head.indexOf(QLatin1Char('='));
            // An equals sign before the name marks an initialiser such as "x = make({", whose
            // braces are skipped but not recorded. In "f(int a = 1)" it comes after the name, so f
            // is recorded.
            if (name.hasMatch() && (assigned < 0 || assigned > name.capturedStart())) {
                QStringList qualified;
                for (const QString& s : qAsConst(scopes))
                    if (!s.isEmpty())
                        qualified << s;
                qualified << name.captured(1).remove(blanks);
                // In namespace N the head "void Foo::bar()" gives "N::Foo::bar"; the body is the
                // blanked code with both its braces.
                found.append({qualified.join(QStringLiteral("::")), relative, code.mid(at, end - at + 1)});
            }
            // Going on behind the closing brace means that lambdas and local classes inside a body
            // are not listed on their own.
            at = end;
            start = end + 1;
        }
    }
    return found;
}

} // namespace SourceClasses
