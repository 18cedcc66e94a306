// Helpers shared by the montage tests.
#pragma once

#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CHardwareChannel.h"
#include "CMontageData.h"
#include "ZvoTestDisplayWindow.h"

#include <deque>
#include <vector>

namespace zvotest {

// Display channels over units records with the given input labels and titles (an empty
// title keeps the default one); the records and hardware inputs live in deques, so their
// addresses stay. Add every channel before linking or filling: the display channels are
// held by value, as the data module holds them.
class MontageRecording
{
public:
    void Add(const wxString& label, const wxString& title = wxString(), int mapped_index = -1)
    {
        m_units.emplace_back();
        m_units.back().m_hardware_label = label;
        if (!title.empty())
            m_units.back().SetTitle(title);
        const int index = mapped_index < 0 ? static_cast<int>(displays.size()) : mapped_index;
        displays.emplace_back(TestDisplayWindow(), index, 0, &m_units.back(), nullptr);
        displays.back().m_mapped_index = index;
    }
    // An input whose hardware channel sits at (x, y, z) on the head.
    void AddAt(const wxString& label, float x, float y, float z)
    {
        Add(label);
        m_inputs.emplace_back();
        m_inputs.back().SetPosition(x, y, z);
        m_units.back().SetHardwareChannel(&m_inputs.back());
    }
    // A computed channel without a units record of its own.
    void AddWithoutUnits(int mapped_index)
    {
        displays.emplace_back(TestDisplayWindow(), mapped_index - 128, 3, nullptr, nullptr);
        displays.back().m_mapped_index = mapped_index;
    }
    CChannelUnitsSettings& Units(size_t k) { return m_units[k]; }
    CDisplayChannel* At(int k) { return k < 0 ? nullptr : &displays[static_cast<size_t>(k)]; }

    std::vector<CDisplayChannel> displays;

private:
    std::deque<CChannelUnitsSettings> m_units;
    std::deque<CHardwareChannel> m_inputs;
};

} // namespace zvotest
