// The find step behind Find, Find Next and AutoFind, run over the module's blocks with the
// module's cursors, display window, marks and find settings.
#include "CDataModule.h"

#include "CTimelineFind.h"
#include "IFindTimeline.h"

#include <atomic>

// The module's timeline as the find step sees it.
class CDataModuleFindTimeline : public IFindTimeline
{
public:
    explicit CDataModuleFindTimeline(CDataModule& module) : m_module(module) {}

    double RecordedTime() const override { return m_module.m_total_recorded_time.load(std::memory_order_acquire); }
    double DisplayStart() const override { return m_module.m_display_start_time.load(std::memory_order_acquire); }
    float DisplaySpeed() const override { return m_module.DisplaySpeed(); }
    long CursorPoint(int cursor) const override
    {
        const CDisplayWindow& window = m_module.m_display_window;
        return cursor == 1 ? window.m_cursor1_point_index : window.m_cursor2_point_index;
    }
    const std::vector<MarkValueTime>& Marks() const override { return m_module.m_mark_time_vector; }
    double LastFound(int cursor) const override
    {
        return cursor == 1 ? m_module.m_last_find_cursor1 : m_module.m_last_find_cursor2;
    }
    void SetLastFound(double cursor1, double cursor2) override
    {
        m_module.m_last_find_cursor1 = cursor1;
        m_module.m_last_find_cursor2 = cursor2;
    }

private:
    CDataModule& m_module;
};

void CDataModule::SetFindCalcData(const CFindCalculation& find)
{
    m_find_calculation = find;
}

int CDataModule::FindAndPlaceCursors(bool repeat, double& time1, double& time2)
{
    CDataModuleFindTimeline timeline(*this);
    CTimelineFind find(BlockPointers(), timeline, m_find_calculation, m_acquisition_settings, m_progress);
    return find.FindAndPlaceCursors(repeat, time1, time2);
}
