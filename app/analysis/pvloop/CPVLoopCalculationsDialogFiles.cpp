// The occlusion files of the pressure-volume loop analysis dialog (save, load, and the choice
// of the set that gives P0 and V0) and its three text exports.
#include "CPVLoopCalculationsDialog.h"

#include "CDisplayChannel.h"
#include "CFileChooser.h"
#include "CSafeFileSave.h"
#include "MacroNotice.h"
#include "PVLoopGraphs.h"
#include "CPlxDocument.h"

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {

// A function rather than a constant, because _() translates at the moment it is called, and a
// string at namespace scope would be built before the program can set its locale.
const wxString OcclusionWildcard()
{
    return _("Zarvo Occlusion file (*.zvoocc)|*.zvoocc");
}

} // namespace

// ---- Saving.

PVLoopOcclusionFile CPVLoopCalculationsDialog::OcclusionFileContents() const
{
    PVLoopOcclusionFile file;
    const CPVLoopAnalysis& a = m_analysis;
    file.espvr_text = m_relations.m_espvr_text;
    file.edpvr_text = m_relations.m_edpvr_text;
    file.v0 = m_relations.m_v0;
    file.max_esv = a.m_max_esv;
    file.max_edv = a.m_max_edv;
    file.prsw_slope = a.m_prsw_slope;
    file.prsw_intercept = a.m_prsw_intercept;
    file.dpmax_edv_slope = a.m_dpmax_edv_slope;
    file.dpmax_edv_intercept = a.m_dpmax_edv_intercept;
    file.pva_edv_slope = a.m_pva_edv_slope;
    file.pva_edv_intercept = a.m_pva_edv_intercept;
    file.pva_esp_slope = a.m_pva_esp_slope;
    file.pva_esp_intercept = a.m_pva_esp_intercept;
    file.occlusion_text = m_relations.m_occlusion_text;
    // Both lists are passed by address, so the contents have to be written before a pass refills
    // them. OnSaveOcclusionFile writes them in the same expression that creates them.
    file.loop_pts = &a.m_loop_pts;
    file.avg_loop_pts = &m_avg_loop_pts;
    // The average loop is normalised by the graph's range, so its points can be turned back into
    // pressure and volume only together with that range.
    file.range = GraphRange();
    return file;
}

void CPVLoopCalculationsDialog::OnSaveOcclusionFile(wxCommandEvent&)
{
    // The file's extension is given, and asked about, below.
    const wxString chosen = CFileChooser::ChoosePath(
        this, CFileChooser::FileRequest(_("Choose a file"), _("OcclusionsSettings.zvoocc"), OcclusionWildcard(),
                                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, CFileChooser::Extension::KEEP));
    if (chosen.empty())
        return;
    wxBusyCursor busy;
    // May differ from the chosen name, so the check, the save and the failure message below all
    // use this path.
    const wxString path = PVLoopOcclusionFile::WithOcclusionExtension(chosen);
    // The dialog asked about the name as chosen, not about the one with the extension.
    if (path != chosen && wxFileExists(path) &&
        wxMessageBox(wxString::Format(_("The file \"%s\" already exists. Do you want to replace it?"), path),
                     _("Save Occlusion File"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // UpdateGraph computes the average loop only while its item is checked, so the list could be
    // empty or belong to an earlier pass. Computing it here also matches it to the range that is
    // saved with it.
    CalculateAverageLoop();
    CSafeFileSave save(path);
    bool written = save.IsOk();
    // Commit is reached only after a successful Write. A failure to open, to write or to commit
    // ends in the same message.
    if (written)
        written = OcclusionFileContents().Write(save.GetStream()) && save.Commit();
    if (!written)
        macro_notice::TellNotWritten(this, path);
}

// ---- Loading.

void CPVLoopCalculationsDialog::OnLoadOcclusionFile(wxCommandEvent&)
{
    // Cleared before the file is chosen, so a cancelled dialog also returns the fits to the
    // current data, in step with item 0 selected at the end.
    m_use_occlusion_set = false;
    const wxString path = ChooseFileToOpen(OcclusionWildcard());
    if (!path.empty()) {
        COcclusionData set;
        if (set.ReadFile(path)) {
            // The set has to be in the list first, since the next two calls work from it.
            // SaveParameterData comes last because OnSetupDisplaySheet has by then given the new
            // set its colour.
            m_occlusion_sets.push_back(set);
            ListOcclusionSets();
            OnSetupDisplaySheet();
            SaveParameterData();
        } else {
            wxMessageBox(_("Error Loading Occlusion File"), _("Load Occlusion File"), wxOK, this);
        }
    }
    // The fits use the current data again, and the box says so.
    m_p0v0_source_choice->SetSelection(0);
    // Marks the analysis pass as due; UpdateGraph takes the mark down when it starts.
    m_update_graph = true;
    // The new names can be wider than the box, whose best size is cached, so the cached size is
    // dropped before the sizer lays the box out again.
    m_p0v0_source_choice->InvalidateBestSize();
    if (m_p0v0_source_choice->GetContainingSizer())
        m_p0v0_source_choice->GetContainingSizer()->Layout();
}

void CPVLoopCalculationsDialog::ListOcclusionSets()
{
    // The box is rebuilt from nothing, whereas the check list keeps its items: those of sets
    // already listed get their text set again, and those of a new set are appended.
    m_p0v0_source_choice->Clear();
    m_p0v0_source_choice->Append(_("Current Data"));
    // Counted once, before anything is appended. With one set listed, a second set's first index
    // equals this count, so all its items are appended, even though the list grows in the
    // meantime.
    const unsigned n = m_show_on_graph_checklist->GetCount();
    for (size_t k = 0; k < m_occlusion_sets.size(); ++k) {
        const wxString& name = m_occlusion_sets[k].m_occlusion_name;
        m_p0v0_source_choice->Append(name);
        const wxString texts[PVLoopGraphs::NUM_CURVE_KINDS] = {name + _(":Loops"), name + _(":ESPVR"),
                                                               name + _(":EDPVR"), name + _(":Avg")};
        // Each set owns a block of NUM_CURVE_KINDS items in list order. DrawPVLoopGraph divides by
        // the same number to get back to the set and the kind, so the order of texts must match
        // the kinds.
        const unsigned first = PVLoopGraphs::FIRST_SET_ITEM + unsigned(k) * PVLoopGraphs::NUM_CURVE_KINDS;
        for (unsigned kind = 0; kind < PVLoopGraphs::NUM_CURVE_KINDS; ++kind) {
            if (first < n)
                m_show_on_graph_checklist->SetString(first + kind, texts[kind]);
            else
                m_show_on_graph_checklist->Append(texts[kind]);
        }
    }
}

// ---- The source of P0 and V0.

void CPVLoopCalculationsDialog::OnOccIndexChanged(wxCommandEvent&)
{
    const int s = m_p0v0_source_choice->GetSelection();
    // Item 0 is the current data, so item 2 stands for m_occlusion_sets[1].
    if (s >= 1 && size_t(s) <= m_occlusion_sets.size()) {
        const COcclusionData& set = m_occlusion_sets[size_t(s - 1)];
        m_relations.m_edpvr_text = set.m_edpvr_text;
        m_relations.m_espvr_text = set.m_espvr_text;
        m_relations.m_occlusion_text = set.m_display_text;
        // Takes amplitude and constant from the set's EDPVR text; CalculateESandEDPVR hands them
        // to the relations on the next pass.
        PVLoopOcclusionChoice::ReferenceEdpvr(m_relations.m_edpvr_text, m_ref_edpvr_a, m_ref_edpvr_c);
        // A set without V0 is still used: its texts apply, and the V0 already in m_relations
        // stays.
        if (set.m_v0_intercept != COcclusionData::NOT_SET)
            m_relations.m_v0 = set.m_v0_intercept;
        else
            wxMessageBox(_("No V0 saved in file, using current V0"), _("Invalid V0"), wxOK, this);
        m_use_occlusion_set = true;
    } else {
        // Reached for item 0 and for a selection outside the sets, such as -1, which is brought
        // back to item 0.
        m_use_occlusion_set = false;
        m_p0v0_source_choice->SetSelection(0);
    }
    m_update_graph = true;
}

// ---- The exports.

void CPVLoopCalculationsDialog::ExportText(const wxString& name, const wxString& title, const wxString& columns,
                                           const PVLoopExport::Rows& rows)
{
    wxString path;
    int filter_index = 0;
    // A cancelled choice ends the export before anything is written.
    if (!ChooseTextExportFile(name, path, filter_index))
        return;
    wxBusyCursor busy;
    const double rate = double(m_document->GetDisplayWindow().m_current_display_speed);
    // The last argument is true for the second file filter, as the index counts from 0.
    WriteResultsTextFile(path, PVLoopExport::Text(title, columns, rate, rows, filter_index == 1));
}

void CPVLoopCalculationsDialog::OnExportEmaxData(wxCommandEvent&)
{
    const double rate = double(m_document->GetDisplayWindow().m_current_display_speed);
    ExportText(_("EMax_Export_Data"), _("E(t) Vs Time Export \n"), _("Time(ms) \t E(t)\n "),
               PVLoopExport::ElastanceRows(m_elastance.m_elastance_values, m_elastance.m_elastance_steps, rate));
}

void CPVLoopCalculationsDialog::OnExportAvgLoop(wxCommandEvent&)
{
    // While the item is checked the analysis pass keeps the average loop up to date; otherwise it
    // is computed now.
    if (!m_show_on_graph_checklist->IsChecked(SHOW_AVERAGE_LOOP))
        CalculateAverageLoop();
    ExportText(_("Avg_PVLOOP_Data"), _("Average PV Loop Export \n"), _("Pressure \t Volume\n "),
               PVLoopExport::PressureVolumeRows(m_avg_loop_pts, GraphRange()));
}

void CPVLoopCalculationsDialog::OnExportPVLoop(wxCommandEvent&)
{
    // Uses the loop list as the last analysis pass left it, without computing it again.
    ExportText(_("Selected_PVLOOP_Data"), _("Selected PV Loops Export \n"), _("Pressure \t Volume\n "),
               PVLoopExport::PressureVolumeRows(m_analysis.m_loop_pts, GraphRange()));
}
