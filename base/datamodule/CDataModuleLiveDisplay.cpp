// Pause and resume of the live display while the recording goes on.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"

#include "CDisplayChannel.h"

#include <climits>

namespace {

// The pause waits this many times 1 ms for the worker to hold the stores still.
constexpr int PAUSE_WAIT_STEPS = 1000;

int ToIndex(double value)
{
    if (!(value > INT_MIN))
        return value != value ? 0 : INT_MIN;
    return value >= INT_MAX ? INT_MAX : static_cast<int>(value);
}

} // namespace

int CDataModule::OnPauseDisplay()
{
    COnlineBlock* block = RecordingBlock();
    if (!IsLive() || m_display_paused.load(std::memory_order_acquire) || !block)
        return CODE_NOT_OPENED;
    block->PauseData();
    m_display_paused.store(true, std::memory_order_release);
    const double points = m_display_points.load(std::memory_order_acquire);
    const int first = ToIndex(static_cast<double>(GetRecordedPointCount()) - points);
    if (!m_display_channels.empty())
        m_display_channels.front().SetStartIndex(first, ToIndex(points), false, first);
    // The worker takes the pause before its next sample; only then may the stores be read.
    for (int k = 0; k < PAUSE_WAIT_STEPS && !block->IsPausedForReading(); ++k)
        CRecordingHooks::Sleep(1);
    UpdateBlockList();
    return 0;
}

int CDataModule::OnResumeDisplay()
{
    COnlineBlock* block = RecordingBlock();
    if (!IsLive() || !m_display_paused.load(std::memory_order_acquire) || !block)
        return CODE_NOT_OPENED;
    m_display_paused.store(false, std::memory_order_release);
    block->ResumeData();
    // The live window's file times count the stored blocks before the block being
    // recorded; the paused display counted that block too.
    m_total_recorded_time.store(m_last_block_start, std::memory_order_release);
    return 0;
}
