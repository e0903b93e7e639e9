/*
 * Runs FileExtension, ExportPathFor and BaseNameOf over one table of paths so the three agree on
 * what the extension is, then checks HasExtension on its own.
 */
#include "core/file_names.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(FileNames, OneExtensionRuleForExportsSnapshotsAndFormats) {
    struct Case {
        const char* path;
        const char* extension;
        const char* csv;
        const char* base;
    };
    // Only the last dot inside the last path component starts an extension: "/rx.old/pass" has
    // none, so ".csv" is appended and the folder's dot is ignored; a trailing dot alone counts as
    // the extension ".".
    const Case cases[] = {
        {"/rx/pass.txt", ".txt", "/rx/pass.csv", "pass"},
        {"/rx/pass.KSS", ".KSS", "/rx/pass.csv", "pass"},
        {"/rx/pass.2018.txt", ".txt", "/rx/pass.2018.csv", "pass.2018"},
        {"/rx.old/pass.txt", ".txt", "/rx.old/pass.csv", "pass"},
        {"/rx.old/pass", "", "/rx.old/pass.csv", "pass"},
        {"pass.txt", ".txt", "pass.csv", "pass"},
        {"pass", "", "pass.csv", "pass"},
        {"/rx/.kss", ".kss", "/rx/.csv", ""},  // a dot-file's name is all extension
        {"/rx/pass.", ".", "/rx/pass.csv", "pass"},
        {"", "", ".csv", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(ExportPathFor(c.path, ".csv"), c.csv) << c.path;
        EXPECT_EQ(BaseNameOf(c.path), c.base) << c.path;
    }
    EXPECT_EQ(ExportPathFor("/rx/pass.2018.kss", ".tlm"), "/rx/pass.2018.tlm");
    // HasExtension ignores case and needs the extension to end the file name; a dot in a folder
    // name or a longer suffix does not match.
    EXPECT_TRUE(HasExtension("/rx/.KsS", ".kss"));
    EXPECT_TRUE(HasExtension("a.b.kss", ".kss"));
    EXPECT_FALSE(HasExtension("/rx.kss/pass", ".kss"));
    EXPECT_FALSE(HasExtension("pass.kss2", ".kss"));
}

}  // namespace
}  // namespace morvane
