// The block folders of a selection saved as a data file of its own.
#include "CDataModule.h"

#include "PlurimondDefines.h"

#include <wx/zipstrm.h>

#include <vector>

int CDataModule::SaveSelectionBlockData(wxZipOutputStream& zip, unsigned int& checksum, double start, double time)
{
    if (time < 0) {
        start = 0;
        time = m_total_recorded_time.load(std::memory_order_acquire);
    }
    if (!(time > 0))
        return 0;
    const double end = start + time;
    // The blocks whose spans the selection touches, and the start within the first.
    std::vector<COnlineBlock*> blocks;
    double offset = 0;
    double block_start = 0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        const double speed = block->m_acq_settings.m_speed;
        const double duration =
            speed > 0 ? static_cast<double>(std::max<int64_t>(block->m_acq_settings.m_num_points, 0)) / speed : 0;
        const double block_end = block_start + duration;
        if (blocks.empty() && start < block_end && start >= block_start) {
            offset = start - block_start;
            blocks.push_back(block.get());
        } else if (!blocks.empty()) {
            blocks.push_back(block.get());
        }
        if (!blocks.empty() && end <= block_end)
            break;
        block_start = block_end;
    }
    int result = 0;
    double left = time;
    for (size_t k = 0; k < blocks.size() && result == 0 && left > 0; ++k) {
        const wxString folder = BLOCK_FOLDER_PREFIX + wxString::Format(wxT("%d"), static_cast<int>(k)) + wxT("/");
        result = blocks[k]->WriteSelectionToZippedFile(zip, folder, offset, left, checksum);
    }
    return result;
}
