// "settinggroup_probe write <folder>": the group built from the folder of the group file
// <folder>/lab.zvogrp (its neighbours root entries), written relative to the folder as
// <folder>/auto.zvogrp; prints the path.
// "settinggroup_probe read <group> <folder>": loads the group file and prints per entry
// "entry <category>\t<path>\t<aim>" (a line feed of the aim written as "\n"), then writes
// the group relative to <folder>/again.zvogrp and prints "written <code>".
#include "../ProbeMain.h"
#include "CSettingGroup.h"

#include <cstdio>

namespace {

int WriteFolderGroup(const wxString& folder)
{
    CSettingGroup group;
    group.CreateNewGroupFromFolder(folder + "/lab.zvogrp");
    const wxString path = folder + "/auto.zvogrp";
    if (group.WriteFile(path, true) != 0)
        return 1;
    std::printf("%s\n", static_cast<const char*>(path.utf8_str()));
    return 0;
}

int ReadGroup(const wxString& path, const wxString& folder)
{
    CSettingGroup group;
    const int result = group.LoadFile(path, wxString());
    if (result != 0)
        return result;
    for (const CSettingMapInfo& entry : group.GetSettings()) {
        wxString aim = entry.m_aim;
        aim.Replace("\n", "\\n");
        std::printf("entry %s\t%s\t%s\n", static_cast<const char*>(entry.m_category.utf8_str()),
                    static_cast<const char*>(entry.m_path.utf8_str()), static_cast<const char*>(aim.utf8_str()));
    }
    std::printf("written %d\n", group.WriteFile(folder + "/again.zvogrp", true));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "settinggroup_probe", WriteFolderGroup, ReadGroup);
}
