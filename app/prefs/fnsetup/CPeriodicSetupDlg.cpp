/*
 * Keeps three forms of one band in agreement: the stored edges, the centre and width in the two
 * fields, and the cursor positions in the preview. Both fills take a copy of the record, choose
 * percent or absolute mode from the display range and the sign of parameter 3, and then set
 * limits, values, mode, preview and layout in that order. Afterwards the handlers convert between
 * fields and cursors through the shared m_ymin, m_ymax and m_percent_mode; choosing another timing
 * channel runs the band part of the fill again. Reading back takes the band from the fields, not
 * from the copy. The controls must exist before a fill, which writes straight into them.
 */
#include "CPeriodicSetupDlg.h"

#include "CAcquisitionSettings.h"
#include "CDisplayChannel.h"
#include "CFormRow.h"
#include "CPeriodicBandPicture.h"
#include "CPlxDocument.h"
#include "CSourceChannelList.h"
#include "CStepSpin.h"
#include "CFnSetupTrace.h"
#include "CZvoBaseChart.h"
#include "ChannelTitles.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(CPeriodicSetupDlg, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CPeriodicSetupDlg, CZvoDialog)
    EVT_RADIOBUTTON(ID_FNPREF_PERIODIC_PERCENT_RADIOBUTTON, CPeriodicSetupDlg::OnFnprefPeriodicPercentRadiobuttonSelected)
    EVT_RADIOBUTTON(ID_FNPREF_PERIODIC_ABS_VALUE_RADIOBUTTON, CPeriodicSetupDlg::OnFnprefPeriodicAbsValueRadiobuttonSelected)
    EVT_COMBOBOX(ID_FNPREF_PERIODIC_CH_COMBOBOX, CPeriodicSetupDlg::OnThresholdChChanged)
    EVT_COMMAND(ID_FNPREF_PERIODIC_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CPeriodicSetupDlg::OnCursorsChange)
    EVT_SPINCTRLDOUBLE(ID_FNPREF_PERIODIC_THRESHOLD_SPINCTRL, CPeriodicSetupDlg::OnSpinctrlUpdated)
    EVT_SPINCTRLDOUBLE(ID_FNPREF_PERIODIC_TOLERANCE_SPINCTRL, CPeriodicSetupDlg::OnSpinctrlUpdated)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    // A band over a range without extent is given in units; these bounds only keep the fields
    // from refusing any level a channel can have.
    constexpr double UNBOUNDED_LEVEL = 1e9;
    constexpr double UNBOUNDED_STEP = 0.001;

    // Creates a field with whole-number steps and a width fitted to its limits. For threshold and
    // tolerance these limits are provisional, since each fill replaces them through ApplyRanges.
    wxSpinCtrlDouble* PeriodicSpin(wxWindow * parent, int id, double minimum, double maximum, double initial)
    {
        auto* spin = new wxSpinCtrlDouble(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                          minimum, maximum, initial, 1);
        CStepSpin::SetRange(spin, minimum, maximum, 1);
        CStepSpin::SetValue(spin, initial);
        CStepSpin::FitWidth(spin);
        return spin;
    }

} // namespace

CPeriodicSetupDlg::CPeriodicSetupDlg() = default;

CPeriodicSetupDlg::CPeriodicSetupDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CPeriodicSetupDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    CFormRow timing_row(this, top, wxALIGN_LEFT | wxALL);
    m_timing_label = timing_row.AddLabel(_("Get Periodic Timing Data from Channel:"), ID_FNPREF_PERIODIC_CH_LABEL);
    // Read-only: only a listed channel can be the timing channel.
    m_timing_combo = timing_row.Add(new wxComboBox(this, ID_FNPREF_PERIODIC_CH_COMBOBOX, wxEmptyString,
                                                   wxDefaultPosition, wxSize(200, -1), wxArrayString(), wxCB_READONLY));

    auto* band_row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(band_row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    band_row->Add(column, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // wxRB_GROUP starts a new group here; the absolute button created next without that flag joins
    // it, so the two exclude each other.
    m_percent_radio =
        new wxRadioButton(this, ID_FNPREF_PERIODIC_PERCENT_RADIOBUTTON, _("Use percentage of Max and Min Scaling"),
                          wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_percent_radio->SetValue(true);
    column->Add(m_percent_radio, 0, wxALIGN_LEFT | wxALL, 5);
    m_abs_radio = new wxRadioButton(this, ID_FNPREF_PERIODIC_ABS_VALUE_RADIOBUTTON, _("Use absolute values"));
    m_abs_radio->SetValue(false);
    column->Add(m_abs_radio, 0, wxALIGN_LEFT | wxALL, 5);

    // Builds one labelled field with its units text. The control pointers come in by reference
    // because the lambda assigns the dialog's members, which ApplyRanges and the handlers use
    // later.
    const auto value_row = [&](const wxString& label, int spin_id, int units_id, wxSpinCtrlDouble*& spin,
                               wxStaticText*& units) {
        CFormRow row(this, column, wxALIGN_CENTER_HORIZONTAL | wxALL);
        row.AddLabel(label);
        spin = row.Add(PeriodicSpin(this, spin_id, 0, 650, 60));
        units = row.AddLabel(_("Percentage of data viewed in graph"), units_id);
    };
    value_row(_("Threshold"), ID_FNPREF_PERIODIC_THRESHOLD_SPINCTRL, ID_FNPREF_PERIODIC_THRESHOLD_UNITS,
              m_threshold_spin, m_threshold_units);
    value_row(_("Tolerance"), ID_FNPREF_PERIODIC_TOLERANCE_SPINCTRL, ID_FNPREF_PERIODIC_TOLERANCE_UNITS,
              m_tolerance_spin, m_tolerance_units);

    CFormRow average_row(this, column, wxALIGN_CENTER_HORIZONTAL | wxALL);
    m_average_label = average_row.AddLabel(_("Average every"), ID_FNPREF_PERIODIC_AVERAGE_LABEL);
    // Created for every subtype; ShowExtraParameters hides the row when it does not apply. The
    // initial 0 stays if the record has no extra parameters.
    m_average_spin = average_row.Add(PeriodicSpin(this, ID_FNPREF_PERIODIC_AVERAGE_SPINCTRL, 0, 10000, 0));
    m_average_sec = average_row.AddLabel(_("sec"), ID_FNPREF_PERIODIC_AVERAGE_SEC);

    m_picture = new wxStaticBitmap(this, ID_FNPREF_PERIODIC_PICTURE, CPeriodicBandPicture::Draw(), wxDefaultPosition,
                                   wxSize(CPeriodicBandPicture::WIDTH, CPeriodicBandPicture::HEIGHT));
    band_row->Add(m_picture, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_chart = new CZvoBaseChart(this, ID_FNPREF_PERIODIC_CHART, wxDefaultPosition, wxSize(700, 200), wxBORDER_SUNKEN);
    top->Add(m_chart, 1, wxEXPAND | wxALL, 5);

    auto* artifact = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Artifact Removal")), wxHORIZONTAL);
    top->Add(artifact, 0, wxALIGN_LEFT | wxALL, 5);
    m_artifact_check = new wxCheckBox(this, ID_FNPREF_PERIODIC_ARTIFACT_CHECKBOX, _("Enable Artifact Removal :"));
    artifact->Add(m_artifact_check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_low_rate_spin = PeriodicSpin(this, ID_FNPREF_PERIODIC_LOW_RATE_SPINCTRL, 0, 100000, 0);
    artifact->Add(m_low_rate_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    artifact->Add(new wxStaticText(this, wxID_STATIC, _("< Valid Rate(bpm)<")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_high_rate_spin = PeriodicSpin(this, ID_FNPREF_PERIODIC_HIGH_RATE_SPINCTRL, 0, 100000, 0);
    artifact->Add(m_high_rate_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_missing_beats_check =
        new wxCheckBox(this, ID_FNPREF_PERIODIC_MISSING_BEATS_CHECKBOX, _("Compensate for Missing Beats"));
    top->Add(m_missing_beats_check, 0, wxALIGN_LEFT | wxALL, 5);

    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

// ---- Filling.

void CPeriodicSetupDlg::SetDialogParameters(CAcquisitionSettings* settings, CPlxDocument* document, int index)
{
    m_settings = settings;
    m_document = document;
    m_index = index;
    m_no_document = false;
    // The index must be a valid position in m_comp_settings, as it is used without a check.
    m_record = settings->m_comp_settings[static_cast<size_t>(index)];
    m_timing_channel = m_record.m_source_channels[1];
    // Comes before SettingsChanged, whose closing Refit then lays the dialog out with the
    // averaging row already shown or hidden.
    ShowExtraParameters();

    const std::map<int, wxString> titles = ChannelTitlesOf(settings);
    // The last argument is this channel's own mapped index, the bound that keeps the choice to
    // channels before it.
    CSourceChannelList::Offer(m_timing_combo, m_timing_channel, titles,
                              CAcquisitionSettings::FIRST_COMPUTED_INDEX + index);
    SettingsChanged();
}

void CPeriodicSetupDlg::SetDialogParameters(CCompChannelSettings* record, wxString units, float ymax, float ymin,
                                            float* data, int count)
{
    // Also tells the read-back to leave the source channel alone, since the timing box is hidden
    // and never filled in this form.
    m_no_document = true;
    m_timing_label->Hide();
    m_timing_combo->Hide();
    m_record = *record;
    m_units = units;
    m_ymax = ymax;
    m_ymin = ymin;
    ShowExtraParameters();
    // A negative parameter 3 marks a band stored in absolute values. Percent mode also needs an
    // extent, because each conversion to percent divides by the range.
    const bool percent = Range() > 0 && !(m_record.m_parameters[3] < 0);
    if (percent) {
        ApplyRanges(Ranges::PERCENT_WITHOUT_DOCUMENT);
        CStepSpin::SetValue(m_threshold_spin, m_record.m_parameters[3]);
        CStepSpin::SetValue(m_tolerance_spin, m_record.m_parameters[4]);
        SelectMode(true);
        // Brings the copy's edges in line with its percentages, which are used here as stored and
        // not read back from the fields.
        StoreBandEdges(m_record, static_cast<float>(m_record.m_parameters[3]),
                       static_cast<float>(m_record.m_parameters[4]));
    } else {
        ShowAbsoluteBand();
    }
    const bool preview = data && count > 0 && Range() > 0;
    ShowPreview(preview);
    if (preview) {
        m_chart->UpdateData(data, count, 1, nullptr);
        // Valid in absolute mode too: with an extent, ShowAbsoluteBand has just written the
        // matching percentages into the copy.
        PlaceCursors(static_cast<float>(m_record.m_parameters[3]), static_cast<float>(m_record.m_parameters[4]));
    }
    Refit();
}

void CPeriodicSetupDlg::SettingsChanged()
{
    // When no display channel is found, units and range keep their previous values. On a first
    // fill these are 0 and 0, so the dialog falls to absolute mode; in either case the preview is
    // hidden.
    CDisplayChannel* channel = m_document ? m_document->FindDsplChannelByMappedIndex(m_timing_channel) : nullptr;
    if (channel) {
        m_units = channel->m_units;
        m_ymax = static_cast<float>(channel->GetYMax());
        m_ymin = static_cast<float>(channel->GetYMin());
    }
    // References into the working copy, so the limits applied below change the copy as well as the
    // fields.
    double& threshold = m_record.m_parameters[3];
    double& tolerance = m_record.m_parameters[4];
    if (Range() > 0 && !(threshold < 0)) {
        ApplyRanges(Ranges::PERCENT);
        // Keeps the centre off the ends of the range and the band from closing: a stored 2 % with
        // tolerance 0 becomes 5 % and 0.2 %.
        threshold = std::clamp(threshold, 5.0, 95.0);
        tolerance = std::max(tolerance, 0.2);
        CStepSpin::SetValue(m_threshold_spin, threshold);
        CStepSpin::SetValue(m_tolerance_spin, tolerance);
        SelectMode(true);
        // The edges must follow the adjusted percentages, because ShowAbsoluteBand starts from the
        // edges if a later timing channel has no extent.
        StoreBandEdges(m_record, static_cast<float>(threshold), static_cast<float>(tolerance));
    } else {
        ShowAbsoluteBand();
    }
    const bool preview = channel && Range() > 0;
    ShowPreview(preview);
    if (preview) {
        m_chart->SetDsplChannelAndMarker(channel, nullptr);
        PlaceCursors(static_cast<float>(threshold), static_cast<float>(tolerance));
    }
    Refit();
}

void CPeriodicSetupDlg::ShowExtraParameters()
{
    // The vector may be shorter than the five values this dialog writes. Element 0 is the
    // averaging interval, 1 the artifact switch, 2 and 3 the rate limits, 4 the missing beats
    // switch; a field whose element is absent keeps what it showed.
    const std::vector<double>& extra = m_record.m_extra_parameters;
    if (!extra.empty())
        CStepSpin::SetValue(m_average_spin, extra[0]);
    m_missing_beats_check->SetValue(false);
    // The switch and both rate limits are taken together or not at all, so a partial set leaves
    // the artifact filter off.
    if (extra.size() < 4) {
        m_artifact_check->SetValue(false);
    } else {
        m_artifact_check->SetValue(extra[1] != 0);
        CStepSpin::SetValue(m_low_rate_spin, extra[2]);
        CStepSpin::SetValue(m_high_rate_spin, extra[3]);
        if (extra.size() >= 5)
            m_missing_beats_check->SetValue(extra[4] != 0);
    }
    // Only the visibility depends on the subtype; the interval is stored on read-back even while
    // its row is hidden.
    const bool count = m_record.m_subtype == COUNT_SUBTYPE;
    m_average_label->Show(count);
    m_average_spin->Show(count);
    m_average_sec->Show(count);
}

void CPeriodicSetupDlg::ShowAbsoluteBand()
{
    // Edges 7 and 5 give centre 6 and width 2; on a display range of 0 to 10 the percentages below
    // become 60 and 20.
    const double upper = m_record.m_parameters[1];
    const double lower = m_record.m_parameters[2];
    const float centre = static_cast<float>((upper + lower) / 2);
    const float width = static_cast<float>(upper - lower);
    // The limits go in before the values, so that the new numbers meet the absolute limits and not
    // those of the previous mode.
    ApplyRanges(Ranges::ABSOLUTE_VALUES);
    CStepSpin::SetValue(m_threshold_spin, centre);
    CStepSpin::SetValue(m_tolerance_spin, width);
    const float range = Range();
    // Without an extent there is nothing to take a percentage of: the record keeps its band.
    if (range > 0) {
        m_record.m_parameters[3] = static_cast<float>((centre - m_ymin) * 100 / range);
        m_record.m_parameters[4] = static_cast<float>(width * 100 / range);
    }
    // Read back from the fields instead of taken from centre and width, because the read-back
    // compares for exact equality with what the fields return.
    m_shown_threshold = CStepSpin::Value(m_threshold_spin);
    m_shown_tolerance = CStepSpin::Value(m_tolerance_spin);
    SelectMode(false);
}

// ---- Modes and ranges.

void CPeriodicSetupDlg::ApplyRanges(Ranges ranges)
{
    // Sets limits, steps and units text, but converts nothing: a caller that changes mode must
    // read the old values first and write the converted ones afterwards.
    const float range = Range();
    const wxString percent_text = _("Percentage of data viewed in graph");
    switch (ranges) {
    case Ranges::ABSOLUTE_VALUES:
        if (range > 0) {
            // A thousand steps span the display range, so a range of 5 units gives steps of 0.005.
            CStepSpin::SetRange(m_threshold_spin, m_ymin, m_ymax, range / 1000.0);
            CStepSpin::SetRange(m_tolerance_spin, 0, range, range / 1000.0);
        } else {
            CStepSpin::SetRange(m_threshold_spin, -UNBOUNDED_LEVEL, UNBOUNDED_LEVEL, UNBOUNDED_STEP);
            // Twice the level bound, the width of a band reaching from the lowest to the highest
            // level allowed.
            CStepSpin::SetRange(m_tolerance_spin, 0, 2 * UNBOUNDED_LEVEL, UNBOUNDED_STEP);
        }
        m_threshold_units->SetLabel(m_units);
        m_tolerance_units->SetLabel(m_units);
        CStepSpin::FitWidth(m_threshold_spin);
        CStepSpin::FitWidth(m_tolerance_spin);
        return;
    case Ranges::PERCENT:
        CStepSpin::SetRange(m_threshold_spin, 0, 100, 0.01);
        CStepSpin::SetRange(m_tolerance_spin, 0, 100, 0.001);
        break;
    case Ranges::PERCENT_WITHOUT_DOCUMENT:
        // Tighter than the document form, which permits 0 to 100 here and holds the stored values
        // in bounds in SettingsChanged instead.
        CStepSpin::SetRange(m_threshold_spin, 1, 99, 0.01);
        CStepSpin::SetRange(m_tolerance_spin, 0, 40, 0.001);
        break;
    }
    m_threshold_units->SetLabel(percent_text);
    m_tolerance_units->SetLabel(percent_text);
    CStepSpin::FitWidth(m_threshold_spin);
    CStepSpin::FitWidth(m_tolerance_spin);
}

void CPeriodicSetupDlg::SelectMode(bool percent)
{
    // The flag is what the conversions read; the radio buttons only mirror it. Setting them from
    // code raises no radio event, so the handlers are not entered again. Percent is disabled
    // without an extent, as there would be nothing to divide by.
    m_percent_mode = percent;
    m_percent_radio->SetValue(percent);
    m_abs_radio->SetValue(!percent);
    m_percent_radio->Enable(Range() > 0);
}

void CPeriodicSetupDlg::OnFnprefPeriodicPercentRadiobuttonSelected(wxCommandEvent&)
{
    const float range = Range();
    // Already in percent mode, a second conversion would treat percentages as units. Without an
    // extent the division is impossible, so the buttons are put back to the current mode.
    if (m_percent_mode || !(range > 0)) {
        SelectMode(m_percent_mode);
        return;
    }
    // Both values are read while the absolute limits still hold. On a range of -5 to 5, a
    // threshold of 1 becomes (1 + 5) * 100 / 10 = 60 %, and a tolerance of 2 becomes 20 %; the
    // tolerance is a width and takes no offset.
    const float threshold = static_cast<float>((CStepSpin::Value(m_threshold_spin) - m_ymin) * 100 / range);
    const float tolerance = static_cast<float>(CStepSpin::Value(m_tolerance_spin) * 100 / range);
    ApplyRanges(Ranges::PERCENT);
    CStepSpin::SetValue(m_threshold_spin, threshold);
    CStepSpin::SetValue(m_tolerance_spin, tolerance);
    SelectMode(true);
}

void CPeriodicSetupDlg::OnFnprefPeriodicAbsValueRadiobuttonSelected(wxCommandEvent&)
{
    // Guards against converting twice. The range needs no test here, because the fills enter
    // percent mode only over a range with an extent.
    if (!m_percent_mode) {
        SelectMode(false);
        return;
    }
    const float range = Range();
    // The inverse of the percent conversion: on -5 to 5, 60 % becomes 60 * 10 / 100 - 5 = 1.
    const float threshold = static_cast<float>(CStepSpin::Value(m_threshold_spin) * range / 100 + m_ymin);
    const float tolerance = static_cast<float>(range * CStepSpin::Value(m_tolerance_spin) / 100);
    ApplyRanges(Ranges::ABSOLUTE_VALUES);
    CStepSpin::SetValue(m_threshold_spin, threshold);
    CStepSpin::SetValue(m_tolerance_spin, tolerance);
    SelectMode(false);
}

// ---- The timing channel and the preview.

void CPeriodicSetupDlg::OnThresholdChChanged(wxCommandEvent&)
{
    const int selected = m_timing_combo->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    // The box position is not a channel number, so it is translated to the mapped index before
    // SettingsChanged looks the channel up.
    m_timing_channel = CSourceChannelList::MappedIndexAt(m_timing_combo, selected);
    SettingsChanged();
}

void CPeriodicSetupDlg::OnCursorsChange(wxCommandEvent&)
{
    // Cursor positions run from -1 at the bottom to 1 at the top, so 0.2 is 60 %. The ends are
    // pulled inwards: -1 gives 1 % and 1 gives 99 %.
    const auto percent = [](float position) {
        const float q = (position + 1) * 50;
        if (q <= 0)
            return 1.0f;
        return std::min(q, 99.0f);
    };
    const float q1 = percent(m_chart->m_cursor_location[0]);
    const float q2 = percent(m_chart->m_cursor_location[1]);
    // The order of the cursors does not matter: 70 and 50 give centre 60 and width 20 whichever
    // was dragged, and crossing them cannot make the width negative.
    const float centre = (q1 + q2) / 2;
    const float width = std::fabs(q1 - q2);
    const float range = Range();
    if (m_percent_mode) {
        CStepSpin::SetValue(m_threshold_spin, centre);
        CStepSpin::SetValue(m_tolerance_spin, width);
    } else {
        CStepSpin::SetValue(m_threshold_spin, static_cast<float>(centre * range / 100 + m_ymin));
        CStepSpin::SetValue(m_tolerance_spin, static_cast<float>(range * width / 100));
    }
    // Moves the cursors to the values actually taken over, so one dragged to an end returns to its
    // limit and the first is again the upper edge.
    PlaceCursors(centre, width);
}

void CPeriodicSetupDlg::OnSpinctrlUpdated(wxSpinDoubleEvent&)
{
    // A hidden chart has no cursors to move. The test also protects the division below, since the
    // fills show the chart only over a range above 0.
    if (!m_chart->IsShown())
        return;
    const float threshold = static_cast<float>(CStepSpin::Value(m_threshold_spin));
    const float tolerance = static_cast<float>(CStepSpin::Value(m_tolerance_spin));
    if (m_percent_mode) {
        PlaceCursors(threshold, tolerance);
        return;
    }
    const float range = Range();
    PlaceCursors((threshold - m_ymin) * 100 / range, tolerance * 100 / range);
}

void CPeriodicSetupDlg::PlaceCursors(float centre, float width)
{
    // Takes percentages in both modes, so absolute callers convert first. Centre 60 with width 20
    // has edges 70 and 50, which become positions 0.4 and 0, the upper edge first.
    m_chart->SetCursors((centre + width / 2 - 50) / 50, (centre - width / 2 - 50) / 50);
}

void CPeriodicSetupDlg::ShowPreview(bool shown)
{
    // Both fills call this before PlaceCursors, so the two cursors are set up by the time they are
    // given positions.
    m_chart->Show(shown);
    if (shown)
        m_chart->SetNumCursors(2, false, 2, false);
}

void CPeriodicSetupDlg::Refit()
{
    // Recomputes the minimum size and fits the window to it. Hidden controls take no room, so this
    // must follow each change of visibility.
    GetSizer()->SetSizeHints(this);
    Refresh();
}

// ---- Reading back.

void CPeriodicSetupDlg::StoreBandEdges(CCompChannelSettings& record, float threshold, float tolerance) const
{
    // Works on the record passed in, which is the copy during a fill and the caller's record on
    // read-back. The tolerance is the full width, hence the halving: on -5 to 5, 60 % and 20 %
    // give level 1 and half 1, so the edges are 2 and 0.
    const float range = Range();
    const float level = static_cast<float>(m_ymin + threshold * range / 100);
    const float half = static_cast<float>(range * tolerance / 100 / 2);
    record.m_parameters[1] = level + half;
    record.m_parameters[2] = level - half;
}

// Builds the result from the fields and writes it into the caller's record; members not assigned
// here keep the caller's values.
void CPeriodicSetupDlg::GetCompChSettingsFromDialog(CCompChannelSettings* record)
{
    const double threshold = CStepSpin::Value(m_threshold_spin);
    const double tolerance = CStepSpin::Value(m_tolerance_spin);
    // Over a range without extent, a band the user left as shown stays as stored,
    // percentages included: nothing was converted.
    const bool band_kept = !(Range() > 0) && threshold == m_shown_threshold && tolerance == m_shown_tolerance;
    // Stores the percentages next to the edges derived from them, so the next fill can reopen in
    // percent mode.
    if (!band_kept && m_percent_mode) {
        StoreBandEdges(*record, static_cast<float>(threshold), static_cast<float>(tolerance));
        record->m_parameters[3] = threshold;
        record->m_parameters[4] = tolerance;
    } else if (!band_kept) {
        // The fields already hold units: threshold 6 and tolerance 2 give edges 7 and 5.
        record->m_parameters[1] = threshold + tolerance / 2;
        record->m_parameters[2] = threshold - tolerance / 2;
        // The negative value makes the next fill choose absolute mode and work the band out from
        // the edges.
        record->m_parameters[3] = -1;
        record->m_parameters[4] = -1;
    }
    // A timing channel is only written when one is chosen.
    if (!m_no_document)
        CSourceChannelList::ReadSelected(m_timing_combo, record->m_source_channels[1]);
    // Replaces the whole vector, in the order ShowExtraParameters reads it. The interval is cut to
    // whole seconds, so 2.7 is stored as 2.
    record->m_extra_parameters = {std::trunc(CStepSpin::Value(m_average_spin)),
                                  m_artifact_check->GetValue() ? 1.0 : 0.0, CStepSpin::Value(m_low_rate_spin),
                                  CStepSpin::Value(m_high_rate_spin), m_missing_beats_check->GetValue() ? 1.0 : 0.0};
    // Comes last, so that the trace receives the record with all its new values.
    CFnSetupTrace::StoredParameters("CPeriodicSetupDlg", *record);
}
