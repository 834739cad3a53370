/*
 * Checks INI files, file replacement and settings by writing real files under the test's home
 * directory and reading them back.
 */
#include <QDir>

#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/system/settings.h"
#include "support/testing.h"

namespace pelvar {
namespace {

using test::scratchPath;

// CRLF becomes LF, the byte D1 is read as Ñ, and the line break inside a value turns into a space.
// Section and key match in any case, and the new key joins the end of its section.
TEST(IniFile, KeepsOrderValuesAndForeignLines) {
    const QString path = scratchPath("a.ini");
    replaceFile(path, "; nota\r\n[SQL]\r\nZ=in ('A','\xD1')\r\n[OTRA]\r\nk=1\r\n");
    IniFile file(path);
    file.setValue("sql", "A", "> 1\nor = 0");
    file.save();
    EXPECT_EQ(readFile(path), "; nota\n[SQL]\nZ=in ('A','Ñ')\nA=> 1 or = 0\n[OTRA]\nk=1\n");
    EXPECT_EQ(IniFile(path).value("SQL", "a"), "> 1 or = 0");
}

TEST(IniFile, AStrayByteOrderMarkHidesNoSection) {
    const QString path = scratchPath("a.ini");
    replaceFile(path, " \xEF\xBB\xBF [SQL]\nA=1\n");
    IniFile file(path);
    file.setValue("SQL", "A", "2");
    file.save();
    EXPECT_EQ(readFile(path), "[SQL]\nA=2\n");
}

TEST(FileReplacement, LeavesTheTargetUntilItCommits) {
    const QString path = scratchPath("a.txt");
    replaceFile(path, "old");
    {
        // Destroyed without a commit, it takes its half-written file along, so a.txt is alone in
        // the home directory.
        const FileReplacement replacement(path);
        replaceFile(replacement.path(), "half");
    }
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(QDir::home().entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
    EXPECT_TRUE(test::errorOf([] { replaceFile(scratchPath("no/b"), ""); }).endsWith("no existe."));
}

TEST(Settings, TheEnvironmentWinsOverTheFile) {
    // With no value in the environment or the file, the default passed in is the answer.
    EXPECT_EQ(setting("Visor", "x"), "x");
    storeSetting("Visor", "file");
    EXPECT_EQ(setting("Visor"), "file");
    qputenv("PELVAR_VISOR", "environment");
    EXPECT_EQ(setting("Visor"), "environment");
}

}  // namespace
}  // namespace pelvar
