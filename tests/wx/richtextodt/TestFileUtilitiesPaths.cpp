// Paths, extensions and folders of the add-on's file functions.
#include "FileUtilities.h"
#include "RichTextTestSupport.h"
#include "ZvoScopedEnv.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// UTF-8 text on both sides lets the tables hold plain literals and keeps failure messages
// readable.
std::string PathText(const wxString& text)
{
    return std::string(text.utf8_str());
}

TEST(FileUtilitiesPaths, PathsJoinSplitAndNormalise)
{
    // The given separator is added only when neither side brings one, and a backslash counts as
    // one. Existing separators are not merged, so "a/" and "/b" give "a//b". An empty second part
    // still gets the separator: "a/".
    const struct
    {
        const char* first;
        const char* second;
        const char* joined;
    } joins[] = {{"a/", "/b", "a//b"}, {"a", "b", "a/b"}, {"a", "", "a/"}, {"a\\", "b", "a\\b"}, {"a", "\\b", "a\\b"}};
    for (const auto& c : joins)
        EXPECT_EQ(PathText(FileUtilities::AppendPaths(c.first, c.second, "/")), c.joined) << c.first << "+" << c.second;

    const struct
    {
        const char* path;
        bool absolute;
    } absolutes[] = {{"C:\\data", true}, {"/data", true}, {"\\data", true}, {"data/x", false}, {"", false}};
    for (const auto& c : absolutes)
        EXPECT_EQ(FileUtilities::IsAbsolutePath(c.path), c.absolute) << c.path;

    // The base has to end at a separator in the path: "/a/bc" is not under "/a/b" and comes back
    // whole. A path equal to its base is also returned in full, not as an empty text. Backslashes
    // are turned into slashes before the comparison, so "\a\b\c" under "/a" gives "b/c".
    const struct
    {
        const char* path;
        const char* base;
        const char* relative;
    } relatives[] = {
        {"/a/b/c", "/a/b", "c"},  {"/a/bc", "/a/b", "/a/bc"}, {"/a/b", "/a/b", "/a/b"}, {"x\\y", "/a", "x/y"},
        {"/a/b/c", "/a/b/", "c"}, {"\\a\\b\\c", "/a", "b/c"}, {"", "/a", ""},           {"/a/b/c/d", "/a/b", "c/d"},
    };
    for (const auto& c : relatives)
        EXPECT_EQ(PathText(FileUtilities::MakeRelative(c.path, c.base)), c.relative) << c.path << " to " << c.base;
    EXPECT_EQ(PathText(FileUtilities::MakeAbsolute("x\\y", "/base")), "/base/x/y");
    EXPECT_EQ(PathText(FileUtilities::MakeAbsolute("/abs", "/base")), "/abs");

    // The extension starts with a value so that clearing it can be told from leaving it alone. The
    // ending "v-2" contains a hyphen and is not accepted as an extension.
    wxString ext = "x";
    wxString name;
    FileUtilities::SplitPath("/f/my file.v-2", nullptr, &name, &ext);
    EXPECT_EQ(PathText(ext), "");
    FileUtilities::SplitPath("/f/data.txt", nullptr, &name, &ext);
    EXPECT_EQ(PathText(name) + "|" + PathText(ext), "data|txt");
    wxString trailing = "/a/b/";
    FileUtilities::RemoveTrailingSeparator(trailing);
    EXPECT_EQ(PathText(trailing), "/a/b");
    EXPECT_TRUE(FileUtilities::HasExtension("/x/Report.ODT", "odt"));
    // The dot belongs to the folder x.y, and the file name itself has none.
    EXPECT_EQ(PathText(FileUtilities::GetExtension("/x.y/archive")), "");
}

TEST(FileUtilitiesPaths, EnsureExtensionGivesTheExtensionOnce)
{
    // An extension that differs just in case is kept as typed, and another one is replaced, not
    // added to. An empty path stays empty, so no file called ".odt" can come of it.
    const struct
    {
        const char* path;
        const char* result;
    } cases[] = {{"report.ODT", "report.ODT"}, {"report.txt", "report.odt"}, {"report", "report.odt"}, {"", ""}};
    for (const auto& c : cases) {
        wxString path = c.path;
        FileUtilities::EnsureExtension(path, "odt");
        EXPECT_EQ(PathText(path), c.result) << c.path;
    }
}

TEST(FileUtilitiesFolders, FoldersAreMadeAndRemovedWithoutFollowingLinks)
{
    zvotest::TempDir dir;
    // Both kinds of slash separate folders and the one at the end adds nothing, so this makes a,
    // a/b and a/b/c.
    EXPECT_TRUE(FileUtilities::MkDirRecursively(dir.File("a/b\\c/")));
    EXPECT_TRUE(wxDirExists(dir.File("a/b/c")));
    // A relative path whose first folder does not exist is refused, so nothing is made in the
    // working folder.
    EXPECT_FALSE(FileUtilities::MkDirRecursively("no-such-start/sub"));

    // A link to a folder outside is removed as a link; the folder it names stays whole.
    ASSERT_TRUE(wxMkdir(dir.File("outside")));
    ASSERT_TRUE(zvotest::WriteUtf8File(dir.File("outside/keep.txt"), "keep"));
    ASSERT_TRUE(zvotest::WriteUtf8File(dir.File("a/b/file.txt"), "x"));
    ASSERT_EQ(symlink(dir.File("outside").fn_str(), dir.File("a/b/link").fn_str()), 0);
    EXPECT_TRUE(FileUtilities::RemoveDirRecursively(dir.File("a")));
    // Exists() accepts any kind of entry, so a file or link left under that name would be noticed
    // too.
    EXPECT_FALSE(wxFileName::Exists(dir.File("a")));
    EXPECT_EQ(zvotest::FileBytes(dir.File("outside/keep.txt")), "keep");

    // A hidden entry is left: the folder remains, and the result says so.
    ASSERT_TRUE(wxMkdir(dir.File("h")));
    ASSERT_TRUE(zvotest::WriteUtf8File(dir.File("h/.hidden"), "x"));
    EXPECT_FALSE(FileUtilities::RemoveDirRecursively(dir.File("h")));
    EXPECT_TRUE(wxFileExists(dir.File("h/.hidden")));
    EXPECT_FALSE(FileUtilities::RemoveDirRecursively(dir.File("missing")));
    EXPECT_TRUE(FileUtilities::DirExists(dir.File("h/.hidden"))) << "a file counts";
}

TEST(FileUtilitiesFolders, StandardFoldersFollowTheEnvironment)
{
    zvotest::TempDir dir;
    // HOME points into the temporary folder, so the folders made below do not land in the user's
    // own home.
    zvotest::ScopedEnv home("HOME", dir.Path());
    EXPECT_EQ(FileUtilities::GetDocumentDirectory(), dir.File("Documents")) << "made when missing";
    EXPECT_TRUE(wxDirExists(dir.File("Documents")));
    // The order matters: with neither folder present the first call had to make Documents. Now
    // both exist, and "My Documents" is preferred.
    ASSERT_TRUE(wxMkdir(dir.File("My Documents")));
    EXPECT_EQ(FileUtilities::GetDownloadDirectory(), dir.File("My Documents"));
}

} // namespace
