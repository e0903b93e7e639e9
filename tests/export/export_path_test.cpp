/*
 * Checks that ExportPathFor swaps the last extension of the file name, or appends one where there
 * is none, and that BaseNameOf strips the folder and that one extension.
 */
#include "export/export_path.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(ExportPath, ReplacesTheLastExtensionOfTheFileName) {
    // Earlier dots and dots in folder names stay; only the file name's last extension is replaced.
    const std::pair<const char*, const char*> cases[] = {
        {"/rx/pass.txt", "/rx/pass.csv"},
        {"/rx/pass.kss", "/rx/pass.csv"},
        {"/rx/pass.2018.txt", "/rx/pass.2018.csv"},
        {"/rx.old/pass.txt", "/rx.old/pass.csv"},
        {"/rx.old/pass", "/rx.old/pass.csv"},
        {"pass.txt", "pass.csv"},
        {"pass", "pass.csv"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(ExportPathFor(input, ".csv"), expected) << input;
    }
    EXPECT_EQ(ExportPathFor("/rx/pass.2018.kss", ".tlm"), "/rx/pass.2018.tlm");
}

TEST(ExportPath, BaseNames) {
    EXPECT_EQ(BaseNameOf("/rx/pass.txt"), "pass");
    EXPECT_EQ(BaseNameOf("/rx/pass.2018.txt"), "pass.2018");
    EXPECT_EQ(BaseNameOf("/rx.old/pass"), "pass");
    // The empty path has an empty base name.
    EXPECT_EQ(BaseNameOf(""), "");
}

}  // namespace
}  // namespace morvane
