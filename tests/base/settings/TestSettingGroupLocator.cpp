// Whether a group file would load, without reading the group: found where the group's
// load looks for it, and open for reading.
#include "CSettingGroupLocator.h"

#include "ZvoScopedEnv.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

using zvotest::TempDir;

void WriteGroup(const wxString& path)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile(path, "w").Write(wxString("BEGIN_SETTING_GROUP:\nEND_SETTING_GROUP:\n"));
}

struct LocatorCase
{
    const char* what;
    wxString path;
    wxString support;
    wxString found; // empty: not found
};

TEST(SettingGroupLocator, AGroupIsReadableExactlyWhereItIsFound)
{
    TempDir tree;
    const wxString support = tree.File("support");
    const wxString on_path = tree.File("bin");
    WriteGroup(support + "/Research Settings/lab.zvogrp");
    WriteGroup(support + "/own/named.zvogrp");
    WriteGroup(on_path + "/path.zvogrp");
    WriteGroup(tree.File("exact.zvogrp"));
    wxFileName::Mkdir(tree.File("folder.zvogrp"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    zvotest::ScopedEnv path_variable("PATH", on_path);

    const std::vector<LocatorCase> cases = {
        {"an empty path", "", support, ""},
        {"the file as named", tree.File("exact.zvogrp"), "", tree.File("exact.zvogrp")},
        {"inside the support folder", "own/named.zvogrp", support, support + "/own/named.zvogrp"},
        {"by name in a collection", "Elsewhere/lab.zvogrp", support, support + "/Research Settings/lab.zvogrp"},
        {"collections need the support folder", "Elsewhere/lab.zvogrp", "", ""},
        {"by name on the PATH", "Complete Settings/path.zvogrp", "", on_path + "/path.zvogrp"},
        {"a folder of the name is no group file", tree.File("folder.zvogrp"), support, ""},
        {"nowhere", "Complete Settings/missing.zvogrp", support, ""},
    };
    for (const LocatorCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.path.empty())
            EXPECT_EQ(CSettingGroupLocator::Find(c.path, c.support), c.found);
        EXPECT_EQ(CSettingGroupLocator::Readable(c.path, c.support), !c.found.empty());
    }
}

TEST(SettingGroupLocator, AGroupFileThatCannotBeOpenedIsNotReadable)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root opens a file without read permission";
    TempDir tree;
    const wxString path = tree.File("locked.zvogrp");
    WriteGroup(path);
    ASSERT_EQ(chmod(path.utf8_str(), 0), 0);
    EXPECT_EQ(CSettingGroupLocator::Find(path, ""), path);
    EXPECT_FALSE(CSettingGroupLocator::Readable(path, ""));
    chmod(path.utf8_str(), 0644);
}

} // namespace
