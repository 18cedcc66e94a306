// CEEGDisplay: the band-power update and the texts of the band-power table.
#include "CEEGDisplay.h"

#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CEEGHeadValues.h"
#include "CMontageBands.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CSheetGrid.h"
#include "CStepSpin.h"
#include "CZvoEEGHeadViewGC.h"

#include <wx/spinctrl.h>
#include <wx/intl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <limits>

namespace {

// Turns the span between the cursors into band-power values and the table into text. One update
// fills both the value list for the head map and the grid's cells; the text methods then read only
// the grid, so they return what the last completed update left there. The AutoFind title and data
// lines share one column-by-column order, which keeps each value under its headings.
constexpr int NUM_COLUMNS = CERPTopographicMapping::NUM_WINDOWS;

} // namespace

// Leaves the table and head map as they were when there is no montage or document, or when either
// cursor position is negative.
void CEEGDisplay::UpdateEEGHeadView()
{
    const CMontageData* montage = CurrentMontage();
    if (!montage || !m_document)
        return;
    const std::vector<CMontageChannelData>& channels = montage->m_channels;
    m_band_powers.resize(channels.size());
    long c1 = -1, c2 = -1;
    m_document->GetDisplayWindow().GetCursorPosition(c1, c2);
    if (c1 < 0 || c2 < 0)
        return;
    const CEEGHeadValues run = CEEGHeadValues::Compute(channels, m_mapping, m_document->DisplaySpeed(), c1, c2,
                                                       m_document->GetDisplayWindow().m_num_data_points);
    const bool power = m_mapping.m_display_type == CERPTopographicMapping::POWER ||
                       m_mapping.m_display_type == CERPTopographicMapping::CUSTOM_POWER;
    // In the two power modes the right cursor is moved to the end that Compute settled on, so the
    // cursors mark the span the values belong to.
    if (power) {
        long right = run.m_cursor2;
        m_document->GetDisplayWindow().SetCursorPosition(c1, right);
    }
    // Limits only the grid writes: with 8 channels and 6 grid rows, 6 rows are filled while the
    // head map still gets all 8.
    const int rows = std::min(m_table->GetNumberRows(), static_cast<int>(channels.size()));
    for (int k = 0; k < NUM_COLUMNS; ++k)
        m_table->SetColLabelValue(k, CEEGHeadValues::ColumnLabel(m_mapping, k));
    for (size_t i = 0; i < channels.size(); ++i) {
        for (int k = 0; k < NUM_COLUMNS; ++k) {
            const CEEGHeadValues::Channel& values = run.m_channels[i];
            // The head map leaves out a value that is no number, as the table shows it "-".
            CMontageBands::Field(m_band_powers[i], k) =
                values.shown[k] ? static_cast<float>(values.value[k]) : std::numeric_limits<float>::quiet_NaN();
            if (static_cast<int>(i) < rows)
                m_table->SetCellText(static_cast<int>(i), k, run.CellText(i, k));
        }
    }
    m_head_view->m_labels.clear();
    for (int k = 0; k < NUM_COLUMNS + 2; ++k)
        m_head_view->m_labels.push_back(CEEGHeadValues::HeadTitle(m_mapping, k));
    m_power_label->SetLabel(CEEGHeadValues::MeasureName(m_mapping));
    m_head_view->UpdateData(&m_band_powers, &channels, static_cast<float>(CStepSpin::Value(m_power_spinctrl)));
    ++m_head_view_count;
}

int CEEGDisplay::TableRows() const
{
    return m_table->GetTable() ? m_table->GetNumberRows() : 0;
}

void CEEGDisplay::GetTableString(wxString& text, wxString separator, int first_row)
{
    const int rows = TableRows();
    for (int r = first_row; r < rows; ++r) {
        text += r < 0 ? wxString() : m_table->GetRowLabelValue(r);
        text += separator;
        for (int k = 0; k < NUM_COLUMNS && m_table->GetTable(); ++k)
            text += (r < 0 ? m_table->GetColLabelValue(k) : m_table->GetCellText(r, k)) + separator;
        text += wxT("\n");
    }
}

// Appends one field per table row. With rows C3 and C4 and a comma, column -1 gives "C3,C4,"; a
// column from 0 up gives its label twice when labels is true, otherwise its two cells.
void CEEGDisplay::AppendByColumn(wxString& text, const wxString& separator, bool labels, int column) const
{
    for (int r = 0; r < TableRows(); ++r) {
        if (column < 0)
            text += m_table->GetRowLabelValue(r);
        else
            text += labels ? m_table->GetColLabelValue(column) : m_table->GetCellText(r, column);
        text += separator;
    }
}

// The first line starts with an empty field above "Time", then repeats the row labels once per
// column; the second repeats each column label once per row.
void CEEGDisplay::GetTableAutoFindTitleString(wxString& text, wxString separator)
{
    text = separator;
    for (int k = 0; k < NUM_COLUMNS; ++k)
        AppendByColumn(text, separator, true, -1);
    text += wxT("\n");
    text += _("Time") + separator;
    for (int k = 0; k < NUM_COLUMNS; ++k)
        AppendByColumn(text, separator, true, k);
    text += wxT("\n");
}

// Needs a document, with the cursors placed and the table updated beforehand. The loop must keep
// the title's order, or values land under the wrong channel and band.
void CEEGDisplay::GetTableAutoFindDataString(wxString& text, wxString separator)
{
    text = m_document->GetDisplayWindow().TimeAtCursor1() + separator;
    for (int k = 0; k < NUM_COLUMNS; ++k)
        AppendByColumn(text, separator, false, k);
    text += wxT("\n");
}

wxString CEEGDisplay::DataSeparator() const
{
    // Without a document, or with a setting outside 0 to 4, entry 1 is used, so the array is never
    // read out of range.
    int index = m_document ? m_document->DataModule().GetDisplaySettings().m_data_separator : 1;
    if (index < 0 || index > 4)
        index = 1;
    return wxString(CPlurimondConstants::Data_Separator_Char[index]);
}
