// A module of the analysis dialog base that records which of its operations ran, for the
// tests of the base.
#pragma once

#include "CCalculationsDialogBase.h"

#include <wx/checklst.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <map>
#include <string>

namespace zvotest {

// What the probe module makes and which layout options it asks for.
struct ProbeLayout
{
    bool show_data_chart = true;
    bool hide_results_table = false;
    bool show_table_options = true;
    bool show_template_buttons = true;
    bool show_sync_button = false;
    // The module's own cycle list (10009) and results text.
    bool make_cycle_list = true;
    // A grid of its own in the set-up panel when the base's is hidden.
    bool make_own_grid = false;
};

class AnalysisModuleProbe : public CCalculationsDialogBase
{
public:
    AnalysisModuleProbe(wxWindow* parent, int id, const ProbeLayout& layout = {}, bool* destroyed = nullptr)
        : m_layout(layout), m_destroyed(destroyed)
    {
        m_title_prefix = wxT("Probe Calculations : ");
        m_show_data_chart = layout.show_data_chart;
        m_hide_results_table = layout.hide_results_table;
        m_show_table_options = layout.show_table_options;
        m_show_template_buttons = layout.show_template_buttons;
        m_show_sync_button = layout.show_sync_button;
        Create(parent, id, wxT("Probe"), wxDefaultPosition, wxSize(800, 600),
               wxCAPTION | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    }
    ~AnalysisModuleProbe() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

    int Count(const std::string& name) const
    {
        auto found = calls.find(name);
        return found == calls.end() ? 0 : found->second;
    }

    void CalculateMeanSd() override
    {
        ++calls["CalculateMeanSd"];
        CCalculationsDialogBase::CalculateMeanSd();
    }
    void OnGraphMenu(wxCommandEvent&) override { ++calls["OnGraphMenu"]; }
    void OnGroupChecked(wxCommandEvent& event) override
    {
        ++calls["OnGroupChecked"];
        CCalculationsDialogBase::OnGroupChecked(event);
    }
    void ShowCyclesInCurrentGroup() override
    {
        ++calls["ShowCyclesInCurrentGroup"];
        CCalculationsDialogBase::ShowCyclesInCurrentGroup();
    }
    void CreateSetupPanelControls() override
    {
        ++calls["CreateSetupPanelControls"];
        setup_had_graph = m_xy_chart != nullptr;
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_setup_panel->SetSizer(sizer);
        if (m_layout.make_cycle_list) {
            m_cycle_list = new wxCheckListBox(m_setup_panel, ID_CYCLE_LIST);
            sizer->Add(m_cycle_list, 1, wxEXPAND | wxALL, 2);
            m_results_text = new wxTextCtrl(m_setup_panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                            wxTE_MULTILINE);
            sizer->Add(m_results_text, 1, wxEXPAND | wxALL, 2);
        }
        if (m_layout.make_own_grid) {
            m_results_table = new wxGrid(m_setup_panel, ID_RESULTS_TABLE);
            m_results_table->CreateGrid(1, 1);
            sizer->Add(m_results_table, 1, wxEXPAND | wxALL, 2);
        }
    }
    void OnChChanged() override { ++calls["OnChChanged"]; }
    void OnRawDataChanged() override
    {
        ++calls["OnRawDataChanged"];
        CCalculationsDialogBase::OnRawDataChanged();
    }
    void UpdateGraph() override
    {
        ++calls["UpdateGraph"];
        m_update_graph = false;
    }
    void LoadParameterData() override { ++calls["LoadParameterData"]; }
    // The set-up controls' value that the store must take.
    void SaveParameterData() override
    {
        ++calls["SaveParameterData"];
        m_calc_data.m_parameters = {saved_value};
    }
    // The four buttons of the base run the base's handlers when base_buttons is set.
    void OnAlgorithms(wxCommandEvent& event) override
    {
        ++calls["OnAlgorithms"];
        if (base_buttons)
            CCalculationsDialogBase::OnAlgorithms(event);
    }
    void OnSetXScale(wxCommandEvent&) override { ++calls["OnSetXScale"]; }
    void OnSetYScale(wxCommandEvent&) override { ++calls["OnSetYScale"]; }
    void OnAutoScaleXAxis(wxCommandEvent&) override { ++calls["OnAutoScaleXAxis"]; }
    void OnAutoScaleYAxis(wxCommandEvent&) override { ++calls["OnAutoScaleYAxis"]; }
    void OnLoadTemplate(wxCommandEvent& event) override
    {
        ++calls["OnLoadTemplate"];
        if (base_buttons)
            CCalculationsDialogBase::OnLoadTemplate(event);
    }
    void OnSaveTemplate(wxCommandEvent& event) override
    {
        ++calls["OnSaveTemplate"];
        if (base_buttons)
            CCalculationsDialogBase::OnSaveTemplate(event);
    }
    void OnSyncMainWindow(wxCommandEvent& event) override
    {
        ++calls["OnSyncMainWindow"];
        if (base_buttons)
            CCalculationsDialogBase::OnSyncMainWindow(event);
    }
    void OnYAxisScaleChanged(wxCommandEvent&) override { ++calls["OnYAxisScaleChanged"]; }
    void OnXAxisScaleChanged(wxCommandEvent&) override { ++calls["OnXAxisScaleChanged"]; }
    void OnTableCellSelected(wxGridEvent& event) override
    {
        ++calls["OnTableCellSelected"];
        CCalculationsDialogBase::OnTableCellSelected(event);
    }
    void ExportAvgData(wxString&) override { ++calls["ExportAvgData"]; }

    std::map<std::string, int> calls;
    double saved_value = 42.5;
    bool base_buttons = false;
    bool setup_had_graph = false;

private:
    ProbeLayout m_layout;
    bool* m_destroyed;
};

} // namespace zvotest
