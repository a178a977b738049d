#include "SourceClasses.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

namespace SourceClasses {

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

QHash<QString, QString> derivedFrom(const QString& folder, const std::function<bool(const QString& qtBase)>& isRoot)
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
            for (const Body& body : qAsConst(bodies))
                if (body.from <= found.capturedStart() && found.capturedStart() < body.to)
                    space = body.name;
            QStringList bases;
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
        const QString inSpace = h.space.isEmpty() ? base : h.space + QStringLiteral("::") + base;
        if (heads.contains(inSpace))
            return derived.contains(inSpace);
        if (heads.contains(base))
            return derived.contains(base);
        return isRoot(base.section(QStringLiteral("::"), -1));
    };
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

} // namespace SourceClasses
