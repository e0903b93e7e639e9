#include "texts/load_order.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(LoadOrder, CollationOfTheLocaleWithCaseIgnored) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(LoadOrder({"F/c.txt", "F/b.txt", "F/A.txt"}, english),
              (QStringList{"F/A.txt", "F/b.txt", "F/c.txt"}));
    // Letters with diacritics sort with their base letter, not after "z" nor before "a".
    EXPECT_EQ(LoadOrder({"zeta.txt", "übung.txt", "Alpha.txt", "ober.txt"}, english),
              (QStringList{"Alpha.txt", "ober.txt", "übung.txt", "zeta.txt"}));
    // Swedish puts "ö" after "z".
    EXPECT_EQ(LoadOrder({"ö.txt", "z.txt", "o.txt"}, QLocale(QLocale::Swedish, QLocale::Sweden)),
              (QStringList{"o.txt", "z.txt", "ö.txt"}));
}

TEST(LoadOrder, DoesNotDependOnTheOrderGiven) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QStringList paths{"b.txt", "B.txt", "a-1.txt", "a_1.txt", "a.1.txt", "A1.txt", "a10.txt",
                      "a2.txt"};
    const QStringList sorted = LoadOrder(paths, english);
    std::reverse(paths.begin(), paths.end());
    EXPECT_EQ(LoadOrder(paths, english), sorted);
    std::rotate(paths.begin(), paths.begin() + 3, paths.end());
    EXPECT_EQ(LoadOrder(paths, english), sorted);
    // Names equal but for case stand together.
    EXPECT_EQ(std::abs(sorted.indexOf("b.txt") - sorted.indexOf("B.txt")), 1);
}

}  // namespace
}  // namespace morvane
