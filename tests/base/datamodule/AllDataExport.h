// The "all data" text export of every display channel of a module, for the tests that hold
// one export to another.
#pragma once

#include "CDataModule.h"
#include "CExportParameters.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zvotest {

// Every display channel of the module, in mapped order.
inline std::vector<CDisplayChannel*> AllDisplayChannels(CDataModule& module)
{
    std::vector<CDisplayChannel*> channels;
    for (int c = 0; CDisplayChannel* channel = module.FindDsplChannelByMappedIndex(c); ++c)
        channels.push_back(channel);
    return channels;
}

// The text export of those channels at path, and its bytes.
inline std::string AllDataText(CDataModule& module, const wxString& path)
{
    CExportParameters params;
    params.m_points_per_value = 1;
    params.m_value_type = CExportParameters::VALUE_AT;
    wxString name = path;
    int count = 0;
    double start = 0;
    double duration = -1;
    EXPECT_EQ(module.Export(name, count, AllDisplayChannels(module), start, duration, params), 0);
    return FileBytes(path);
}

} // namespace zvotest
