// The FFT window's export of its whole spectrum, in the format the file name's extension
// names.
#include "CFFTWindow.h"

#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CFourierExport.h"
#include "ZvoErrorCodes.h"

#include <vector>

int CFFTWindow::Export(wxString& path)
{
    // Guards the writers below, which use m_channel and m_document without checking them.
    // UpdateChannels finds a channel only through a document, so a channel it set implies one.
    if (!m_channel)
        return ERROR_OPENING_FOR_WRITING;
    switch (CFourierExport::FormatOfPath(path)) {
    case CFourierExport::TEXT: {
        const CDisplaySettings settings = m_document->DataModule().GetDisplaySettings();
        const int choice = settings.m_data_separator;
        // Positions 0 to 4 pick a separator from the table; anything else, such as -1 or 5, falls
        // back to a tab instead of reading outside it.
        const wxString separator =
            choice >= 0 && choice < 5 ? CPlurimondConstants::Data_Separator_String[choice] : wxString(wxT("\t"));
        return WriteTextFile(path, separator);
    }
    case CFourierExport::MAT_FILE:
        return WriteMatLabFile(path);
    case CFourierExport::SERIES_TEXT:
        return WriteDADISPFile(path);
    case CFourierExport::TAB_TEXT:
        return WriteTextFile(path, wxT("\t"));
    default:
        return ERROR_OPENING_FOR_WRITING;
    }
}

int CFFTWindow::WriteTextFile(wxString& path, const wxString& separator)
{
    return CFourierExport::WriteTextFile(path, m_spectrum, m_document->GetDisplayWindow().m_current_display_speed,
                                         separator);
}

int CFFTWindow::WriteMatLabFile(wxString& path)
{
    // Exports the trace between the time cursors along with the spectrum. SelectionRows turns the
    // two positions into the row count, and the rows are read upwards from the first cursor: with
    // first at 200 and three rows, points 200, 201 and 202. Values are narrowed to float.
    long first = 0;
    long second = 0;
    m_document->GetDisplayWindow().GetCursorPosition(first, second);
    std::vector<float> selection(static_cast<size_t>(CFourierExport::SelectionRows(first, second)));
    for (size_t j = 0; j < selection.size(); ++j)
        selection[j] = static_cast<float>(m_channel->GetOfflineValueAtCursor(first + static_cast<long>(j)));
    return CFourierExport::WriteMatFile(path, m_spectrum, m_channel->GetTitle(), selection);
}

int CFFTWindow::WriteDADISPFile(wxString& path)
{
    return CFourierExport::WriteSeriesTextFile(path, m_spectrum,
                                               m_document->GetDisplayWindow().m_current_display_speed);
}
