// What the import harnesses share: a data module whose folders lie in the scratch folder,
// brought back before every input to no block and the settings it started with, so that
// each input is read as it would be by a fresh document and nothing piles up from input to
// input.
#pragma once

#include "FuzzHarness.h"
#include "RecordedBlocks.h"

namespace zvofuzz {

inline CDataModule& ImportModule()
{
    static CDataModule& module = []() -> CDataModule& {
        CDataModule& made = SharedDataModule();
        zvotest::UseUserFolder(made, ScratchFolder() + "/user");
        return made;
    }();
    static const CAcquisitionSettings first = module.GetAcquisitionSettings();
    CDataModuleTestPeer::m_block_list(module).clear();
    module.UpdateBlockList();
    module.GetAcquisitionSettings() = first;
    const wxString blocks = CDataModuleTestPeer::m_current_file_folder(module);
    wxFileName::Rmdir(blocks, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(blocks, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return module;
}

} // namespace zvofuzz
