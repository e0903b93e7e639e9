/*
 * Converts each option description into a QCommandLineOption for the parser and lays all of them
 * out as the help text's option list. The list shows the first name with its value, then the
 * description starting at the given column, with later description lines indented to that column.
 */
#include "texts/option_help.h"

#include <algorithm>

namespace morvane {

OptionText::operator QCommandLineOption() const {
    QCommandLineOption option(names);
    option.setValueName(value);
    option.setDescription(description);
    return option;
}

std::string OptionList(const std::vector<OptionText>& options, int column) {
    const QString indent(column, QLatin1Char(' '));
    QString list;
    for (const OptionText& option : options) {
        // The group's blank line is written before the empty-description check, so it appears even
        // when this option itself is not listed.
        if (option.startsGroup)
            list += QLatin1Char('\n');
        // An option with no description is left out of the list.
        if (option.description.isEmpty())
            continue;
        // A nameless option, such as the files, shows only its value. For a switch, trimmed()
        // removes the space left by the empty value.
        QString head = option.value;
        if (!option.names.isEmpty())
            head =
                (QStringLiteral("--") + option.names.front() + QLatin1Char(' ') + head).trimmed();
        head.prepend(QStringLiteral("  "));
        QStringList lines = option.description.split(QLatin1Char('\n'));
        const QString first = lines.takeFirst();
        if (first.isEmpty())
            list += head + QLatin1Char('\n');
        else
            list += head.leftJustified(std::max<qsizetype>(column, head.size() + 2)) + first +
                    QLatin1Char('\n');
        for (const QString& line : lines)
            list += indent + line + QLatin1Char('\n');
    }
    return list.toStdString();
}

}  // namespace morvane
