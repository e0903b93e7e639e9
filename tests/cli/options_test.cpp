// The options are described once, in cli/cli_options: the help text is made from them, and the
// man page and the bash completion, written by hand, are held to them here.
#include "cli/cli_options.h"

#include <set>

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>

namespace morvane {
namespace {

using Names = std::set<std::string>;

QString Packaged(const char* path) {
    QFile file(QStringLiteral(MORVANE_PACKAGING "/") + QLatin1String(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

// The long names of every option, or of those that take a value.
Names LongNames(bool withValueOnly = false) {
    Names names;
    for (const OptionText& option : CliOptions()) {
        for (const QString& name : option.names) {
            if (name.size() > 1 && (!withValueOnly || !option.value.isEmpty()))
                names.insert(name.toStdString());
        }
    }
    return names;
}

// The long options that a text names (--name, not --name_more).
Names NamedIn(const QString& text) {
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--([a-z][a-z-]*)(?!\\w)"));
    Names names;
    for (const QRegularExpressionMatch& match : option.globalMatch(text))
        names.insert(match.captured(1).toStdString());
    return names;
}

TEST(CliOptions, TheHelpTextNamesEveryOptionAndNoOther) {
    EXPECT_EQ(NamedIn(QString::fromStdString(CliUsage())), LongNames());
}

TEST(CliOptions, TheManPageHasAnItemForEveryOptionAndNoOther) {
    QString page = Packaged("man/morvane-cli.1");
    page.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    // The tag of each item: the line after .TP.
    static const QRegularExpression tag(QStringLiteral("^\\.TP\\n(.*)$"),
                                        QRegularExpression::MultilineOption);
    QString tags;
    for (const QRegularExpressionMatch& match : tag.globalMatch(page))
        tags += match.captured(1) + QLatin1Char('\n');
    EXPECT_EQ(NamedIn(tags), LongNames());
}

TEST(CliOptions, TheCompletionOffersEveryOptionAndCompletesNoOptionAfterAValue) {
    const QString script = Packaged("bash-completion/morvane-cli");
    static const QRegularExpression words(QStringLiteral("compgen -W \"(--[^\"]*)\""));
    const QRegularExpressionMatch offered = words.match(script);
    ASSERT_TRUE(offered.hasMatch());
    EXPECT_EQ(NamedIn(offered.captured(1)), LongNames());
    // The patterns of case "$prev": after an option that takes a value, its value is completed.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(--[a-z-]+(?:\\s*\\|\\s*--[a-z-]+)*)\\)"),
        QRegularExpression::MultilineOption);
    QString patterns;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(script))
        patterns += match.captured(1) + QLatin1Char('\n');
    EXPECT_EQ(NamedIn(patterns), LongNames(true));
}

}  // namespace
}  // namespace morvane
