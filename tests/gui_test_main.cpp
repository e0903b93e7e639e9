// Test main for widget tests: a QApplication on the offscreen platform, a fixed locale.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
