// The texts the journal commands take from the channels of the current view.
#include "CPlxDocument.h"

#include "CMainWinChView.h"

#include <vector>

namespace {

std::vector<CDisplayChannel*> JournalViewChannels(const CMainWinChView& view)
{
    std::vector<CDisplayChannel*> channels;
    for (const Dspl_Channel_info& entry : view.m_chart_channels) {
        // This list uses the pointers stored in the view, not a lookup by index, so the view must
        // be relinked after the display channels are rebuilt.
        if (entry.m_p_dspl_channel != nullptr)
            channels.push_back(entry.m_p_dspl_channel);
    }
    return channels;
}

} // namespace

wxString CPlxDocument::OnAddTitleToJournal(int kind, bool forced)
{
    CDocumentUi::Busy busy(*m_ui);
    const CDisplaySettings display = m_data_module.GetDisplaySettings();
    const wxString separator = display.DataSeparatorText();
    const std::vector<CDisplayChannel*> channels = JournalViewChannels(GetCurrentView());
    wxString text;
    if (kind == 0) {
        for (CDisplayChannel* channel : channels)
            text << channel->GetTitle() << separator;
    } else if (forced || display.m_startup_option2) {
        // Two passes build two lines: the mode 2 text of each channel, a line break, then the mode
        // 1 text of each channel in the same order.
        for (CDisplayChannel* channel : channels)
            text << m_data_module.OnAddTitleToJournal(kind, channel->GetTitle(), 2);
        text << wxT("\n");
        for (CDisplayChannel* channel : channels)
            text << m_data_module.OnAddTitleToJournal(kind, channel->GetTitle(), 1);
    } else {
        // Without the row layout one call with an empty title supplies the heading, whatever
        // channels the view has.
        text = m_data_module.OnAddTitleToJournal(kind, wxString(), 0);
    }
    return text + wxT("\n");
}

wxString CPlxDocument::OnAddAllDataToJournal(int kind, bool forced)
{
    CDocumentUi::Busy busy(*m_ui);
    const CDisplaySettings display = m_data_module.GetDisplaySettings();
    const wxString separator = display.DataSeparatorText();
    const bool row = forced || display.m_startup_option2;
    const std::vector<CDisplayChannel*> channels = JournalViewChannels(GetCurrentView());
    wxString text;
    if (kind == 0) {
        // With a comma as separator, channels A and B give "A,1.2,B,3.4," as a row, or the lines
        // "A,1.2" and "B,3.4" otherwise.
        for (CDisplayChannel* channel : channels)
            text << channel->GetTitle() << separator << channel->m_value_str << (row ? separator : wxString("\n"));
    } else if (kind == 1 || kind == 2) {
        for (CDisplayChannel* channel : channels) {
            wxArrayString values;
            m_data_module.GetAwinValueVector(channel, values);
            // Only a forced call omits the titles; a row chosen by the display setting still
            // carries them.
            if (!forced)
                text << channel->GetTitle() << separator;
            for (const wxString& value : values)
                text << value << separator;
            if (!row)
                text << wxT("\n");
        }
    } else {
        // Other kinds leave before the closing line break, so the journal gets an empty text.
        return text;
    }
    if (row)
        text << wxT("\n");
    return text;
}

wxString CPlxDocument::OnAddChDataToJournal(int kind)
{
    CDocumentUi::Busy busy(*m_ui);
    // This takes the selected channel, not the view's list, and hands it on without a check of its
    // own.
    return m_data_module.OnAddChDataToJournal(m_selected_channel, kind);
}
