#pragma once

#include <string>
#include <vector>

#include <QCommandLineOption>
#include <QString>
#include <QStringList>

namespace morvane {

// One option of a program's command line, described once: the parser takes its names and value
// from here and the help text its description.
struct OptionText {
    QStringList names;  // the first is the one the help text shows
    QString value;      // the name of its value; empty for a switch
    // As the help text shows it, wrapped by hand: a leading line break puts it under the option.
    // Empty where the text of another option tells of this one.
    QString description;
    bool startsGroup = false;  // a blank line before it in the help text

    // What the parser is given and asked about: parser.isSet(kCsv), parser.value(kCsv).
    operator QCommandLineOption() const;  // NOLINT(google-explicit-constructor)
};

// The help text's list: each option with its value, and the description from `column` on (the
// first line beside the option where two spaces fit), e.g.
//   --csv PATH     write the CSV file of all EPS records to PATH
// The files, with no names, are shown by their value (FILE...).
std::string OptionList(const std::vector<OptionText>& options, int column);

}  // namespace morvane
