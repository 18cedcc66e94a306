/*
 * Finds the biofeedback score channel and its source channel, reads both at the cursors and paints
 * them as two texts and a bar. A click opens the set-up menu, whose command lets the user choose
 * the channel; the choice is kept as a mapped index, and updates and paints start by looking the
 * channels up from it. UpdateDataIfNeeded stores the readings and asks for a repaint, and Render
 * hands them to ComputeBioFeedbackBar, which works out the geometry without touching the window.
 * With no channel chosen, updates and paints do nothing.
 */
#include "CBioFeedbackDisplay.h"

#include "CChartDocument.h"
#include "CChartDocumentHost.h"
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CSideDisplayMenu.h"
#include "ZvoSaturatingCast.h"

#include <wx/arrstr.h>
#include <wx/brush.h>
#include <wx/choicdlg.h>
#include <wx/dcbuffer.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// The computed-function category and subtype of a biofeedback score channel.
constexpr int BIOFEEDBACK_CATEGORY = 24;
constexpr int BIOFEEDBACK_SCORE_SUBTYPE = 0;
// Read-out 5 of a display channel: the mean between the cursors on stored data; with 0
// seconds the online read-out is the newest sample.
constexpr int BIOFEEDBACK_READOUT = 5;

// The checks run left to right, so a null channel, or one without computed-channel settings,
// answers false before anything is read from it.
bool IsBioFeedbackScoreChannel(const CDisplayChannel* channel)
{
    return channel && channel->m_comp_settings && channel->m_comp_settings->m_function_type == BIOFEEDBACK_CATEGORY &&
           channel->m_comp_settings->m_subtype == BIOFEEDBACK_SCORE_SUBTYPE;
}

// An extra parameter of the biofeedback set-up packs a colour as 0xBBGGRR.
wxColour BioFeedbackPackedColour(double packed)
{
    // The shifts and masks need an integer. For example, 65280 is 0x00FF00 and gives red 0, green
    // 255, blue 0.
    const int64_t value = SaturatingCast<int64_t>(packed);
    return wxColour(static_cast<unsigned char>(value & 0xFF), static_cast<unsigned char>((value >> 8) & 0xFF),
                    static_cast<unsigned char>((value >> 16) & 0xFF));
}

void ShowBioFeedbackMessage(const wxString& text)
{
    wxMessageBox(text, _("Message"), wxOK | wxCENTRE, nullptr);
}

wxString BioFeedbackSelectedText(const wxString& title)
{
    return _("Biofeedback Channel: ") + title + _(" selected.");
}

} // namespace

// Worked example: width 300, height 250, value 3, tolerance 1, range 5. The frame starts at y 30
// and is 180 high, so the zero line lies at 120. The tolerance takes 18 pixels and the value 54,
// which gives an ABOVE fill from 66 to 102 and an INSIDE fill from 102 to 120.
CBioFeedbackBar ComputeBioFeedbackBar(int width, int height, float value, float tolerance, float range)
{
    CBioFeedbackBar bar;
    bar.m_value = value;
    // The 50 pixels are the rows of the two texts in Render, 15 at the top and 35 at the bottom;
    // change them together.
    const int inner = height - 50;
    const int top = SaturatingCast<int>(0.05 * inner + 20.0);
    const float bar_height = 0.9f * static_cast<float>(inner);
    const int left = width / 3;
    bar.m_frame = wxRect(left, top, left, SaturatingCast<int>(bar_height));
    // Without a positive range there is no scale to place the value on.
    if (!(range > 0.0f))
        return bar;
    // The zero line is the middle of the frame, so each half stands for one whole range, upwards
    // for positive values and downwards for negative ones.
    const float half = bar_height * 0.5f;
    const float mid = static_cast<float>(top) + half;
    const int t = SaturatingCast<int>((tolerance / range) * half);
    // Clamping keeps the fills within the frame: with range 5, a value of 8 is drawn, and handed
    // back, as 5.
    const float v = std::min(range, std::max(-range, value));
    bar.m_value = v;
    const int p = SaturatingCast<int>((v / range) * half);
    // The fills stay two pixels clear of the frame's left and right edges, so its line remains
    // visible.
    const int x = left + 2;
    const int w = left - 4;
    const auto fill = [&](float y, int h, BioFeedbackZone zone) {
        bar.m_fills.push_back({wxRect(x, SaturatingCast<int>(y), w, h), zone});
    };
    // Both comparisons are strict, so a value exactly at the tolerance still counts as inside.
    // Outside the band there are two fills, the part beyond the tolerance and the band itself, and
    // they meet at the tolerance.
    if (v > tolerance) {
        fill(mid - static_cast<float>(p), std::abs(p) - t, BioFeedbackZone::ABOVE);
        fill(mid - static_cast<float>(t), t, BioFeedbackZone::INSIDE);
    } else if (v < -tolerance) {
        fill(mid + static_cast<float>(t), std::abs(p) - t, BioFeedbackZone::BELOW);
        fill(mid, t, BioFeedbackZone::INSIDE);
    } else if (v > 0.0f) {
        fill(mid - static_cast<float>(p), p, BioFeedbackZone::INSIDE);
    } else {
        // Zero comes here too and gives a fill of no height.
        fill(mid, std::abs(p), BioFeedbackZone::INSIDE);
    }
    return bar;
}

CBioFeedbackDisplay::CBioFeedbackDisplay(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
{
    // wxAutoBufferedPaintDC in OnPaint requires this background style. It is set before Create, so
    // the window has it from the start.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxWindow::Create(parent, id, pos, size, style, wxPanelNameStr);
    Bind(wxEVT_PAINT, &CBioFeedbackDisplay::OnPaint, this);
}

CBioFeedbackDisplay::~CBioFeedbackDisplay() = default;

// Sets the same values as the member initialisers, so a new window does not need it; on a window
// in use it also forgets the chosen channel.
void CBioFeedbackDisplay::Init()
{
    m_score = 0.0f;
    m_value = 0.0f;
    m_range = 5.0f;
    m_tolerance = 1.0f;
    m_channel_index = -1;
    m_above_colour = wxColour(0, 255, 0);
    m_inside_colour = wxColour(192, 192, 192);
    m_below_colour = wxColour(255, 0, 0);
}

CBioFeedbackDisplay::Channels CBioFeedbackDisplay::LookUpChannels() const
{
    Channels found;
    CChartDocument* document = CChartDocumentHost::Find(this);
    if (!document || m_channel_index < 0)
        return found;
    found.m_score_channel = document->FindDsplChannelByMappedIndex(m_channel_index);
    if (!found.m_score_channel)
        return found;
    found.m_score_settings = found.m_score_channel->m_comp_settings;
    if (!found.m_score_settings)
        return found;
    // A score without a source (-1) has no value channel; the document's lookup would
    // answer its first channel for a negative index.
    const int source = found.m_score_settings->m_source_channels[0];
    if (source >= 0)
        found.m_value_channel = document->FindDsplChannelByMappedIndex(source);
    return found;
}

void CBioFeedbackDisplay::ChooseScoreChannel()
{
    CChartDocument* document = CChartDocumentHost::Find(this);
    std::map<int, wxString> titles;
    if (document)
        document->GetChTitlesMap(titles);
    // The two lists run in parallel: a position in the dialog's names is the position of its
    // mapped index. The map is ordered, so the names appear by ascending index.
    std::vector<int> indices;
    wxArrayString names;
    for (const auto& [index, title] : titles) {
        if (document && IsBioFeedbackScoreChannel(document->FindDsplChannelByMappedIndex(index))) {
            indices.push_back(index);
            names.Add(title);
        }
    }
    if (indices.empty()) {
        ShowBioFeedbackMessage(_("No BioFeedback Score Channels Detected."));
        return;
    }
    if (indices.size() == 1) {
        m_channel_index = indices.front();
        ShowBioFeedbackMessage(BioFeedbackSelectedText(names[0]));
        return;
    }
    wxSingleChoiceDialog dialog(nullptr, _("Select the BioFeedback Channel"), _("BioFeedback Channel"), names);
    dialog.SetSelection(0);
    const int selection = dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
    // Cancelling drops an earlier choice, whereas an empty list above leaves it in place.
    if (selection < 0 || selection >= static_cast<int>(indices.size())) {
        m_channel_index = -1;
        ShowBioFeedbackMessage(_("No BioFeedback Score Channels Detected."));
        return;
    }
    m_channel_index = indices[static_cast<size_t>(selection)];
    ShowBioFeedbackMessage(BioFeedbackSelectedText(names[static_cast<size_t>(selection)]));
}

bool CBioFeedbackDisplay::SetupBioFeedback(bool keep_channel)
{
    if (!keep_channel)
        ChooseScoreChannel();
    // Only a repaint: the readings of a newly chosen channel arrive with the next
    // UpdateDataIfNeeded.
    Refresh(true);
    return true;
}

void CBioFeedbackDisplay::UpdateDataIfNeeded(bool, bool online)
{
    const Channels channels = LookUpChannels();
    if (!channels.m_value_channel || !channels.m_score_channel)
        return;
    // The read-out call takes a label; its text is not used here.
    wxString label;
    m_value = channels.m_value_channel->CalculateCursorValues(online, BIOFEEDBACK_READOUT, label, 0);
    m_score = channels.m_score_channel->CalculateCursorValues(online, BIOFEEDBACK_READOUT, label, 0);
    Refresh(true);
}

// Does not repaint by itself. Render reads tolerance and range again at each paint, but the two
// colours are taken from the settings only here.
void CBioFeedbackDisplay::OnSettingsChanged()
{
    const CCompChannelSettings* settings = LookUpChannels().m_score_settings;
    if (!settings)
        return;
    m_tolerance = static_cast<float>(settings->m_parameters[1]);
    m_range = static_cast<float>(settings->m_parameters[2]);
    // With fewer than two extra parameters both colours stay as they were. The inside colour has
    // no parameter.
    if (settings->m_extra_parameters.size() >= 2) {
        m_above_colour = BioFeedbackPackedColour(settings->m_extra_parameters[0]);
        m_below_colour = BioFeedbackPackedColour(settings->m_extra_parameters[1]);
    }
}

void CBioFeedbackDisplay::SizeChanged()
{
    Refresh(true);
}

const wxColour& CBioFeedbackDisplay::ZoneColour(BioFeedbackZone zone) const
{
    switch (zone) {
    case BioFeedbackZone::ABOVE:
        return m_above_colour;
    case BioFeedbackZone::BELOW:
        return m_below_colour;
    case BioFeedbackZone::INSIDE:
        break;
    }
    return m_inside_colour;
}

void CBioFeedbackDisplay::Render(wxDC& dc)
{
    const CCompChannelSettings* settings = LookUpChannels().m_score_settings;
    if (!settings)
        return;
    dc.SetBackground(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    const wxSize client = GetClientSize();
    const int width = client.GetWidth();
    const int height = client.GetHeight();
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.DrawLabel(wxString::Format(wxT("Value = %g"), m_value), wxRect(0, 0, width, 15), wxALIGN_CENTRE);
    // The score face is not on every system; the family stands in for it.
    dc.SetFont(wxFont(wxFontInfo(16).Family(wxFONTFAMILY_SWISS).Bold().FaceName(wxT("Tahoma"))));
    dc.DrawLabel(wxString::Format(wxT("Score = %.0f"), m_score), wxRect(0, height - 35, width, 35), wxALIGN_CENTRE);
    dc.SetFont(GetFont());

    m_tolerance = static_cast<float>(settings->m_parameters[1]);
    m_range = static_cast<float>(settings->m_parameters[2]);
    const CBioFeedbackBar bar = ComputeBioFeedbackBar(width, height, m_value, m_tolerance, m_range);
    m_value = bar.m_value;
    dc.SetPen(wxPen(*wxBLACK, 2, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    // The frame is drawn filled with the background, so it has to come before the fills or it
    // would cover them.
    dc.DrawRectangle(bar.m_frame);
    // Without an outline each fill covers just its own rectangle.
    dc.SetPen(wxPen(*wxBLACK, 2, wxPENSTYLE_TRANSPARENT));
    for (const CBioFeedbackFill& fill : bar.m_fills) {
        dc.SetBrush(wxBrush(ZoneColour(fill.m_zone), wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(fill.m_rect);
    }
}

std::unique_ptr<wxMenu> CBioFeedbackDisplay::BuildSetupMenu() const
{
    return CSideDisplayMenu::Build(_("Setup..."));
}

void CBioFeedbackDisplay::OnSize(wxSizeEvent& event)
{
    SizeChanged();
    // Skipping lets the default size handling run as well.
    event.Skip();
}

void CBioFeedbackDisplay::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

// Left and right clicks both come here. The menu belongs to this function and is destroyed when it
// returns.
void CBioFeedbackDisplay::OnMouseEvent(wxMouseEvent& event)
{
    const std::unique_ptr<wxMenu> menu = BuildSetupMenu();
    CSideDisplayMenu::Show(this, *menu, event.GetPosition());
}

void CBioFeedbackDisplay::OnSetup(wxCommandEvent&)
{
    SetupBioFeedback(false);
}

// clang-format off
wxBEGIN_EVENT_TABLE(CBioFeedbackDisplay, wxWindow)
    EVT_SIZE(CBioFeedbackDisplay::OnSize)
    EVT_LEFT_DOWN(CBioFeedbackDisplay::OnMouseEvent)
    EVT_RIGHT_DOWN(CBioFeedbackDisplay::OnMouseEvent)
    EVT_MENU(CSideDisplayMenu::ID_MENU_ITEM, CBioFeedbackDisplay::OnSetup)
wxEND_EVENT_TABLE()
    // clang-format on
