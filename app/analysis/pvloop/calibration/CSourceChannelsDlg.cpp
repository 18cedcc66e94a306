/*
 * Builds a dialog of labelled channel boxes from a member's description, fills them from a
 * computed channel's definition and writes the choices back to it. Position is the only link
 * between the parts: box k belongs to label k and to m_source_channels[k]. SetDialogParameters and
 * GetSettings walk m_boxes, so both do nothing for boxes that CreateControls has not yet made.
 */
#include "CSourceChannelsDlg.h"

#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CSourceChannelList.h"
#include "CTraceLog.h"
#include "ChannelTitles.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <map>

bool CSourceChannelsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                const wxSize& size, long style)
{
    // CreateControls appends to the vector, so pointers left from an earlier creation would shift
    // every box away from its source channel.
    m_boxes.clear();
    // Command events stop at this dialog instead of travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    return CreateDialog(parent, id, caption, pos, size, style);
}

void CSourceChannelsDlg::CreateControls()
{
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    SetSizer(grid);
    const int label_alignment = m_member.labels_left ? wxALIGN_LEFT : wxALIGN_RIGHT;
    const long box_style = m_member.editable ? wxCB_DROPDOWN : wxCB_READONLY;
    // The labels are stored untranslated and looked up here, so they follow the language in force
    // when the controls are made.
    for (const char* label : m_member.labels) {
        grid->Add(new wxStaticText(this, wxID_STATIC, wxGetTranslation(label)), 0,
                  label_alignment | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* box =
            new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr, box_style);
        grid->Add(box, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_boxes.push_back(box);
    }
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, centred, 5);
    auto* ok = new wxButton(this, wxID_OK, _("&OK"));
    ok->SetDefault();
    grid->Add(ok, 0, centred, 5);
}

void CSourceChannelsDlg::SetDialogParameters(CAcquisitionSettings* settings, int index)
{
    const CCompChannelSettings& entry = SetUpChannel(*settings, index);
    const std::map<int, wxString> titles = ChannelTitlesOf(settings);
    // This is the computed channel's own mapped index and the bound for its sources. Computed
    // channel 2 may read computed channels 0 and 1, but neither itself nor a later one.
    const int below = CAcquisitionSettings::FIRST_COMPUTED_INDEX + index;
    for (size_t k = 0; k < m_boxes.size(); ++k)
        CSourceChannelList::Offer(m_boxes[k], entry.m_source_channels[k], titles, below);
}

void CSourceChannelsDlg::GetSettings(CAcquisitionSettings* settings)
{
    CCompChannelSettings& entry = ReadBackChannel(*settings, m_member.class_name);
    for (size_t k = 0; k < m_boxes.size(); ++k) {
        // An editable box's typed text that names no item leaves it without a selection.
        CSourceChannelList::ReadSelected(m_boxes[k], entry.m_source_channels[k]);
    }
    if (!CTraceLog::IsEnabled())
        return;
    const int* sources = entry.m_source_channels;
    // The format must match the number of boxes: two boxes pass two channels, three pass three.
    CTraceLog::Append(m_boxes.size() > 2 ? wxString::Format(m_member.stored_trace, sources[0], sources[1], sources[2])
                                         : wxString::Format(m_member.stored_trace, sources[0], sources[1]));
}
