// The stimulator page's custom table with its copy and paste menu, and the stimulator files.
#include "AppResources.h"
#include "CFileChooser.h"
#include "CStimPrefPanel.h"

#include "PlurimondDefines.h"
#include "StimConstants.h"

#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <cstdlib>

using namespace zvostim;

namespace {

constexpr int PROTOCOL_BITS = (1 << 17) - 1;

} // namespace

// ---- The custom table and the record.

void CStimPrefPanel::CommitTableEdit()
{
    if (m_custom_table && m_custom_table->IsCellEditControlEnabled())
        m_custom_table->SaveEditControlValue();
}

void CStimPrefPanel::FillVoltageTable()
{
    const int rows = std::min(m_custom_table->GetNumberRows(),
                              static_cast<int>(std::llabs(2LL * m_current->m_limits.num_transitions)));
    const double step = Step();
    m_custom_table->BeginBatch();
    for (int row = 0; row < rows; ++row) {
        m_custom_table->SetCellValue(row, 0, wxString::Format(wxT("%.2f"), row * step * MS_PER_SECOND));
        m_custom_table->SetReadOnly(row, 0);
    }
    const size_t shown = std::min(static_cast<size_t>(rows), m_current->m_custom_values.size());
    for (size_t i = 0; i < shown; ++i)
        m_custom_table->SetCellValue(static_cast<int>(i), 1,
                                     wxString::Format(wxT("%g"), m_current->m_custom_values[i]));
    m_custom_table->EndBatch();
}

void CStimPrefPanel::FillCustomTable()
{
    const int protocol = m_current->m_protocol;
    if (protocol == CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE) {
        CommitTableEdit();
        const size_t pairs = std::min(static_cast<size_t>(std::llabs(m_current->m_limits.num_transitions)),
                                      m_current->m_custom_values.size() / 2);
        const size_t rows = std::min(pairs, static_cast<size_t>(m_custom_table->GetNumberRows()));
        m_custom_table->BeginBatch();
        for (size_t i = 0; i < rows; ++i) {
            const int row = static_cast<int>(i);
            m_custom_table->SetCellValue(
                row, 0, wxString::Format(wxT("%g"), m_current->m_custom_values[2 * i] * MS_PER_SECOND));
            m_custom_table->SetCellValue(row, 1, wxString::Format(wxT("%g"), m_current->m_custom_values[2 * i + 1]));
        }
        m_custom_table->EndBatch();
    } else if (protocol == CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE) {
        CommitTableEdit();
        FillVoltageTable();
    }
}

void CStimPrefPanel::ReadCustomTable()
{
    CDacChannelSettings& record = *m_current;
    const DAC_Common_Limits& limits = record.m_limits;
    const int table_rows = m_custom_table->GetNumberRows();
    if (record.m_protocol == CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE) {
        const int rows = std::min(table_rows, static_cast<int>(std::llabs(limits.num_transitions)));
        std::vector<std::pair<wxString, wxString>> cells;
        cells.reserve(static_cast<size_t>(std::max(rows, 0)));
        for (int row = 0; row < rows; ++row)
            cells.emplace_back(m_custom_table->GetCellValue(row, 0), m_custom_table->GetCellValue(row, 1));
        const double longest = limits.max_time * Scale();
        bool too_long = false;
        bool out_of_range = false;
        record.m_custom_values = CStimPageFields::ReadTimeVoltages(
            cells, longest, limits.update_period, limits.min_amplitude, limits.max_amplitude, too_long, out_of_range);
        if (too_long || out_of_range)
            wxMessageBox(wxString::Format(_("Maximum time period is %g msec \n Amplitude range from: %g to %g"),
                                          longest * MS_PER_SECOND, limits.min_amplitude, limits.max_amplitude),
                         _("Stimulator Parameter Exceeded"), wxOK, this);
    } else if (record.m_protocol == CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE) {
        const int rows = std::min(table_rows, static_cast<int>(std::llabs(2LL * limits.num_transitions)));
        std::vector<wxString> cells;
        cells.reserve(static_cast<size_t>(std::max(rows, 0)));
        for (int row = 0; row < rows; ++row)
            cells.push_back(m_custom_table->GetCellValue(row, 1));
        bool out_of_range = false;
        record.m_custom_values =
            CStimPageFields::ReadVoltages(cells, limits.min_amplitude, limits.max_amplitude, out_of_range);
        if (out_of_range)
            wxMessageBox(
                wxString::Format(_("Amplitude range from: %g to %g"), limits.min_amplitude, limits.max_amplitude),
                _("Stimulator Parameter Exceeded"), wxOK, this);
    }
}

// ---- Copy and paste.

void CStimPrefPanel::OnTableRightClickMenu(wxGridEvent& event)
{
    wxMenu menu;
    menu.Append(ID_TABLE_COPY, _("Copy"));
    menu.Append(ID_TABLE_PASTE, _("Paste"));
    AppResources::ShowPopupMenu(this, menu);
    event.Skip(false);
}

std::vector<std::vector<wxString>> CStimPrefPanel::SelectedCells() const
{
    int top = m_custom_table->GetGridCursorRow();
    int left = m_custom_table->GetGridCursorCol();
    int bottom = top;
    int right = left;
    const wxGridCellCoordsArray from = m_custom_table->GetSelectionBlockTopLeft();
    const wxGridCellCoordsArray to = m_custom_table->GetSelectionBlockBottomRight();
    if (!from.empty() && !to.empty()) {
        top = from[0].GetRow();
        left = from[0].GetCol();
        bottom = to[0].GetRow();
        right = to[0].GetCol();
    }
    std::vector<std::vector<wxString>> cells;
    if (top < 0 || left < 0)
        return cells;
    for (int row = top; row <= bottom; ++row) {
        std::vector<wxString> line;
        for (int column = left; column <= right; ++column)
            line.push_back(m_custom_table->GetCellValue(row, column));
        cells.push_back(line);
    }
    return cells;
}

// From the cursor cell on; what lies past the table's last row or column is dropped, and
// read-only cells keep their text.
void CStimPrefPanel::PasteCells(const std::vector<std::vector<wxString>>& cells)
{
    const int top = std::max(0, m_custom_table->GetGridCursorRow());
    const int left = std::max(0, m_custom_table->GetGridCursorCol());
    m_custom_table->BeginBatch();
    for (size_t r = 0; r < cells.size(); ++r) {
        const int row = top + static_cast<int>(r);
        if (row >= m_custom_table->GetNumberRows())
            break;
        for (size_t c = 0; c < cells[r].size(); ++c) {
            const int column = left + static_cast<int>(c);
            if (column >= m_custom_table->GetNumberCols())
                break;
            if (!m_custom_table->IsReadOnly(row, column))
                m_custom_table->SetCellValue(row, column, cells[r][c]);
        }
    }
    m_custom_table->EndBatch();
}

void CStimPrefPanel::OnTableCopy(wxCommandEvent&)
{
    const wxString text = CStimPageFields::CellsToText(SelectedCells());
    wxClipboardLocker locker;
    if (!!locker)
        wxTheClipboard->SetData(new wxTextDataObject(text));
}

void CStimPrefPanel::OnTablePaste(wxCommandEvent&)
{
    wxTextDataObject data;
    {
        wxClipboardLocker locker;
        if (!locker || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || !wxTheClipboard->GetData(data))
            return;
    }
    PasteCells(CStimPageFields::TextToCells(data.GetText()));
}

// ---- Stimulator files.

void CStimPrefPanel::OnStimprefImportButtonClick(wxCommandEvent&)
{
    if (!HasCurrent())
        return;
    const wxString path = CFileChooser::ChoosePath(
        this, CFileChooser::FileRequest(_("Import Stimulator Settings"), wxString(),
                                        wxGetTranslation(STIMULATOR_IMPORT_STRING), wxFD_OPEN | wxFD_FILE_MUST_EXIST));
    if (path.empty())
        return;
    // The copy keeps the output's limits and whatever the file does not hold.
    CDacChannelSettings copy(*m_current);
    if (!copy.ReadFile(path)) {
        wxMessageBox(wxString::Format(_("The stimulator settings could not be read from %s."), path),
                     _("Import Stimulator Settings"), wxOK | wxICON_ERROR, this);
        return;
    }
    const int protocol = copy.m_protocol;
    if (protocol < 0 || protocol >= CDacChannelSettings::NUM_PROTOCOLS ||
        !(m_current->m_limits.protocol_mask & PROTOCOL_BITS & (1u << protocol))) {
        wxMessageBox(_("Stimulator does not support the chosen protocol, unable to copy settings"),
                     wxMessageBoxCaptionStr, wxOK, this);
        return;
    }
    *m_current = copy;
    LoadDacSettingstoDialog();
}

void CStimPrefPanel::OnStimprefSaveButtonClick(wxCommandEvent&)
{
    if (!HasCurrent())
        return;
    const wxString path = CFileChooser::ChoosePath(
        this, CFileChooser::FileRequest(_("Export Stimulator Settings"), _("Stim_settings"),
                                        wxGetTranslation(STIMULATOR_IMPORT_STRING), wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
    if (path.empty())
        return;
    if (!m_current->WriteFile(path))
        wxMessageBox(wxString::Format(_("The stimulator settings could not be written to %s."), path),
                     _("Export Stimulator Settings"), wxOK | wxICON_ERROR, this);
}
