// Helpers of the channel strip tests: a frame whose panel records the commands that reach
// it, the pop-up menu answered by the test, and display channels with their records.
#pragma once

#include "AppResources.h"
#include "CChannelChart.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CKeyStateQuery.h"
#include "FN_STRUCT.h"
#include "PlurimondApp.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <functional>
#include <memory>
#include <vector>

namespace zvotest {

// The panel under the strips: records every menu and button command that goes on.
class CommandRecordingPanel : public wxPanel
{
public:
    explicit CommandRecordingPanel(wxWindow* parent) : wxPanel(parent)
    {
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) { commands.push_back(e.GetId()); });
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { commands.push_back(e.GetId()); });
    }
    std::vector<int> commands;
};

// One pop-up menu as the user saw it: its item ids in order (wxID_SEPARATOR for a
// separator), and the submenus by their item's id.
struct ShownMenu
{
    wxWindow* window = nullptr;
    wxPoint position;
    std::vector<int> ids;
    std::vector<wxString> labels;
    std::vector<bool> checked;
    std::vector<std::pair<int, std::vector<int>>> submenus;
};

inline std::vector<int> MenuItemIds(const wxMenu& menu)
{
    std::vector<int> ids;
    for (const wxMenuItem* item : menu.GetMenuItems())
        ids.push_back(item->IsSeparator() ? wxID_SEPARATOR : item->GetId());
    return ids;
}

inline std::vector<int> SubmenuIds(const wxMenu& menu, int id)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
        if (item->GetId() == id && item->GetSubMenu())
            return MenuItemIds(*item->GetSubMenu());
    return {};
}

// Replaces the pop-up menus while it lives: records each menu and answers it with the
// next id of `picks` (0: nothing chosen), sent to the window as the toolkit sends it.
class MenuAnswer
{
public:
    MenuAnswer()
    {
        AppResources::InstallPopupMenuHook([this](wxWindow* window, wxMenu& menu, const wxPoint& at) {
            ShownMenu shown;
            shown.window = window;
            shown.position = at;
            shown.ids = MenuItemIds(menu);
            for (const wxMenuItem* item : menu.GetMenuItems()) {
                shown.labels.push_back(item->GetItemLabel());
                shown.checked.push_back(item->IsCheckable() && item->IsChecked());
                if (item->GetSubMenu())
                    shown.submenus.emplace_back(item->GetId(), MenuItemIds(*item->GetSubMenu()));
            }
            menus.push_back(shown);
            if (picks.empty())
                return;
            const int id = picks.front();
            picks.erase(picks.begin());
            if (id == 0)
                return;
            wxCommandEvent chosen(wxEVT_MENU, id);
            chosen.SetEventObject(window);
            window->ProcessWindowEvent(chosen);
        });
    }
    ~MenuAnswer() { AppResources::InstallPopupMenuHook(nullptr); }
    std::vector<ShownMenu> menus;
    std::vector<int> picks;
};

// Counts the paints of a window while it lives.
struct PaintCounter
{
    explicit PaintCounter(wxWindow* window) : m_window(window)
    {
        m_window->Bind(wxEVT_PAINT, &PaintCounter::OnPaint, this);
    }
    ~PaintCounter() { m_window->Unbind(wxEVT_PAINT, &PaintCounter::OnPaint, this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    void OnPaint(wxPaintEvent& event)
    {
        ++count;
        event.Skip();
    }
    wxWindow* m_window;
    int count = 0;
};

// Holds the Control key down while it lives.
class HoldControl
{
public:
    HoldControl()
    {
        CKeyStateQuery::Set([](wxKeyCode key) { return key == WXK_CONTROL; });
    }
    ~HoldControl() { CKeyStateQuery::Set(nullptr); }
};

// A frame with the recording panel, and the display state the strips read: display
// settings with distinct bar colours, an analysis-window list and the cursors.
class StripFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings.m_raw_ch_bar_color = CZvoColour(220, 230, 240);
        m_settings.m_dac_ch_bar_color = CZvoColour(240, 220, 200);
        m_settings.m_din_ch_bar_color = CZvoColour(210, 210, 210);
        m_settings.m_comp_ch_bar_color = CZvoColour(200, 255, 200);
        m_settings.m_data_precision = 3;
        m_saved_list = TestDisplayWindow().p_awin_fn_struct_vector;
        m_saved_settings = TestDisplayWindow().p_display_settings;
        TestDisplayWindow().SetDisplayAndAwinSettings(&m_settings, &m_functions);
        CChannelChart::m_show_channel_bar = true;
        CChannelChart::m_grid_fn_start_pos = 0;
        CChannelChart::m_current_ch_id = -1;
        CChannelChart::m_ch_fn_add = 0;
        // The program's two cursors, whatever cursor count an earlier test left.
        TestDisplayWindow().m_num_cursors = 2;
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("Strips"), wxDefaultPosition, wxSize(900, 600));
        m_panel = new CommandRecordingPanel(m_frame);
        m_sizer = new wxBoxSizer(wxVERTICAL);
        m_panel->SetSizer(m_sizer);
        m_frame->Show();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        TestDisplayWindow().SetDisplayAndAwinSettings(m_saved_settings, m_saved_list);
        TestDisplayWindow().p_mark_vector = nullptr;
        CKeyStateQuery::Set(nullptr);
    }

    // A strip of the host under the recording panel, laid out in the frame.
    CChannelChart* AddStrip(int host, int id)
    {
        CChannelChart* strip =
            new CChannelChart(host, wxGetApp().GetDocument(), m_panel, id, wxDefaultPosition, wxSize(880, 150));
        m_sizer->Add(strip, 1, wxEXPAND);
        m_panel->Layout();
        m_frame->Layout();
        m_frame->SendSizeEvent();
        wxTheApp->ProcessPendingEvents();
        return strip;
    }

    // A channel of the type over its own units record, with values 0 .. n - 1 scaled into
    // -1 .. 1 and a display of as many points.
    CDisplayChannel& AddChannel(int ch_index, int ch_type, const wxString& title, int n = 100)
    {
        auto units = std::make_unique<CChannelUnitsSettings>();
        units->m_display_max = 10;
        units->m_display_min = -10;
        units->m_units = wxT("mV");
        units->m_default_title = title;
        units->m_colour = CZvoColour(200, 0, 0);
        auto channel = std::make_unique<CDisplayChannel>(TestDisplayWindow(), ch_index, ch_type, units.get(), nullptr);
        channel->ReserveDataSize(n, 1);
        for (int i = 0; i < n; ++i)
            channel->AddData(-1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(n - 1));
        m_units.push_back(std::move(units));
        m_channels.push_back(std::move(channel));
        return *m_channels.back();
    }

    void SetFunctions(std::initializer_list<std::pair<int, int>> entries, int width = 70)
    {
        m_functions.clear();
        for (const auto& e : entries) {
            FN_STRUCT fn;
            fn.category_index = e.first;
            fn.subtype_index = e.second;
            fn.column_width = width;
            m_functions.push_back(fn);
        }
    }

    CDisplaySettings m_settings;
    std::vector<FN_STRUCT> m_functions;
    std::vector<std::unique_ptr<CChannelUnitsSettings>> m_units;
    std::vector<std::unique_ptr<CDisplayChannel>> m_channels;
    wxFrame* m_frame = nullptr;
    CommandRecordingPanel* m_panel = nullptr;
    wxBoxSizer* m_sizer = nullptr;

private:
    std::vector<FN_STRUCT>* m_saved_list = nullptr;
    CDisplaySettings* m_saved_settings = nullptr;
};

} // namespace zvotest
