// The recording the export tests write out. Block 0: 10 s at 100/s with marks at samples 0
// and 4; block 1: 2 s at 200/s. Two analog channels titled "Input 1" and "Input 2", 12 s of
// file time.
#pragma once

#include "../display/DisplayChannelTestSupport.h"
#include "DataModuleTestPeer.h"
#include "RecordedBlocks.h"

#include "CExportParameters.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

// Each test gets a fresh module and folder. The channel pointers are borrowed from the module and
// must not be used once TearDown has reset it.
class RecordedExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zvodisplaytest::ResetSharedState();
        module = std::make_unique<CDataModule>();
        zvotest::UseUserFolder(*module, dir.File(wxT("user")));
        zvotest::AddRecordedBlock(*module, 0, 100, 1000, 2, {0, 4});
        zvotest::AddRecordedBlock(*module, 1, 200, 400, 2, {});
        // The module's own settings get the same two inputs at the speed of the last block, with
        // no points of their own.
        zvotest::RecordedSettings(module->GetAcquisitionSettings(), 200, 0, 2);
        module->OnAcquisitionSettingsChanged(false);
        module->UpdateBlockList();
        for (int c = 0; c < 2; ++c)
            channels.push_back(module->FindDsplChannelByMappedIndex(c));
    }
    void TearDown() override
    {
        // The module goes first, while the shared state it was built on is still in place.
        module.reset();
        zvodisplaytest::ResetSharedState();
    }
    // Keeps the full path in the fixture, so a test can read the written file afterwards.
    int Export(const wxString& name, double start, double duration)
    {
        path = dir.File(name);
        return module->Export(path, count, channels, start, duration, params);
    }
    // Steps through the list from its start, so k must be 0 or 1 with the blocks of SetUp.
    COnlineBlock& Block(size_t k)
    {
        auto it = CDataModuleTestPeer::m_block_list(*module).begin();
        std::advance(it, static_cast<long>(k));
        return **it;
    }

    zvotest::TempDir dir;
    std::unique_ptr<CDataModule> module;
    std::vector<CDisplayChannel*> channels;
    CExportParameters params;
    wxString path;
    int count = -1;
};
