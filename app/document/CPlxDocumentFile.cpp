// CPlxDocument: writing the data file and the settings file.
#include "CPlxDocument.h"
#include "ZvoErrorCodes.h"

#include "CDataFileWriter.h"
#include "CDocumentProgress.h"
#include "CProgressSink.h"

#include <wx/intl.h>

#include <memory>

namespace {

// The piece writers' bit of unsaved recorded data.
constexpr int DATA_CHANGED = 1;

// The save's progress in the document's progress window; the window's stop button
// cancels the save.
class CSaveProgressWindow : public CProgressSink
{
public:
    explicit CSaveProgressWindow(CDocumentUi& ui) : m_ui(ui) {}

    void Start(const wxString& title, int maximum) override
    {
        m_window = m_ui.ShowProgress(_("Save File"), title, maximum);
    }
    void Step(int done) override
    {
        if (m_window && !m_window->Update(done))
            m_stopped = true;
    }
    void Message(const wxString&) override {}
    bool Cancelled() const override { return m_stopped; }

private:
    CDocumentUi& m_ui;
    std::unique_ptr<CDocumentProgress> m_window;
    bool m_stopped = false;
};

} // namespace

int CPlxDocument::SaveFile(wxString path, bool settings_only, bool with_sequences, const CJournalBytes* journal)
{
    // The piece writers clear their own bits as they go; a save that fails gives them back.
    const int flags_before = m_data_module.GetChangedFlags();
    CDataFileExtras extras = GetFileExtras();
    if (journal)
        extras.journal = *journal;
    CDataFileWriter writer(m_data_module, extras);
    CSaveProgressWindow progress(*m_ui);
    writer.SetProgress(&progress);
    const int result = writer.Write(
        path, settings_only ? CDataFileWriter::Content::SETTINGS : CDataFileWriter::Content::DATA, with_sequences);
    if (result != 0) {
        RestoreChangedFlags(flags_before);
        return result;
    }
    if (!settings_only)
        m_data_module.ClearChangedFlag(DATA_CHANGED);
    m_data_module.AddtoFileHistory(path);
    return 0;
}

int CPlxDocument::SaveSelection(wxString& path)
{
    CDocumentUi::Busy busy(*m_ui);
    // Writing the pieces clears their change bits; this file is not the document's.
    const int flags_before = m_data_module.GetChangedFlags();
    const CDataFileExtras extras = GetFileExtras();
    CDataFileWriter writer(m_data_module, extras);
    writer.SetSelection(m_display_start, m_display_time);
    const int result = writer.Write(path, CDataFileWriter::Content::SELECTION, true);
    RestoreChangedFlags(flags_before);
    if (result == 0)
        m_data_module.AddtoFileHistory(path);
    return result;
}

int CPlxDocument::SaveOutputSeqFile(wxString path)
{
    m_ui->BeginBusyCursor();
    const int flags_before = m_data_module.GetChangedFlags();
    const CDataFileExtras extras;
    const int result = CDataFileWriter(m_data_module, extras).WriteOutputSequences(path);
    if (result != 0)
        RestoreChangedFlags(flags_before);
    m_ui->EndBusyCursor();
    return result;
}

void CPlxDocument::RestoreChangedFlags(int flags)
{
    m_data_module.ClearChangedFlag(~0);
    m_data_module.SetChangedFlag(flags);
}
