// A data module whose blocks hold given samples and marks in memory, without files: for the
// tests of the analysis modules' exports and the probe of their outside checks.
#pragma once

#include "RecordedBlocks.h"

#include "COnlineBlock.h"
#include "MarkType.h"

#include <wx/datetime.h>

#include <memory>
#include <vector>

namespace zvotest {

struct Mark
{
    long index;
    const char* text;
    MARK_TYPE type = MARK_ORDINARY;
};

// One analog input (mapped index 0) at one speed; block b starts b minutes after
// 1 March 2024, 10:00.
class Recording
{
public:
    explicit Recording(double speed) : m_speed(speed)
    {
        RecordedSettings(module.GetAcquisitionSettings(), speed, 0, 1);
        module.OnAcquisitionSettingsChanged(false);
    }
    COnlineBlock& Add(const std::vector<double>& samples, const std::vector<Mark>& marks = {})
    {
        auto block = std::make_unique<COnlineBlock>();
        const auto number = static_cast<int>(CDataModuleTestPeer::m_block_list(module).size());
        block->m_block_number = number;
        RecordedSettings(block->m_acq_settings, m_speed, static_cast<int64_t>(samples.size()), 1);
        block->m_acq_settings.m_start_time += wxTimeSpan::Minutes(number);
        block->SetupDataChannels();
        block->m_analog_channels[0].AppendToOfflineDisplayData(samples.data(), samples.size());
        for (const Mark& mark : marks) {
            block->AddMark(wxString::FromUTF8(mark.text), mark.index, -1);
            block->m_marks.back().m_type = mark.type;
        }
        CDataModuleTestPeer::m_block_list(module).push_back(std::move(block));
        module.UpdateBlockList();
        return *CDataModuleTestPeer::m_block_list(module).back();
    }

    CDataModule module;

private:
    double m_speed;
};

} // namespace zvotest
