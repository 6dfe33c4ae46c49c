/*
 * Turns filter strings of the form "description|patterns|description|patterns" into Qt's name
 * filters, tests a file name against such patterns, and completes a path that has no extension.
 */
#include "app/FileFilter.h"

#include <QFileInfo>
#include <QRegularExpression>

QStringList qtNameFilters(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in twos, and a last description without patterns is dropped: "A|*.a;*.b|C"
    // gives only "A (*.a *.b)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The description may already name its patterns; Qt reads the last parentheses.
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

bool filterMatches(const QString& patterns, const QString& fileName)
{
    for (const QString& pattern : patterns.split(QRegularExpression(QStringLiteral("[; ]")),
                                                 Qt::SkipEmptyParts)) {
        // The converted wildcard is anchored at both ends, so "*.fsv" matches "A.FSV" but not
        // "a.fsv.bak".
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(fileName).hasMatch())
            return true;
    }
    return false;
}

QString withDefaultExtension(const QString& path, const QString& extension)
{
    // An existing extension wins, whatever it is.
    if (path.isEmpty() || extension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + extension;
}
