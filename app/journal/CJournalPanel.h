// The journal, the lab notebook in the main frame's "Journal" pane.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>

class CPlxDocument;
class wxGrid;
class wxNotebook;
class wxRichTextCtrl;
class wxRichTextFileHandler;

// A notebook with the pages "Table" (the journal table) and "Editor" (a rich-text editor
// that formats with the application's style sheet). The editor and the table go to and
// come from the document's working copies, "journal.xml" and "jrnl_table.txt", when a
// document is saved or opened. Sending data to the journal, the redirect file, the
// formatting toolbar and printing come with their own work. GUI thread only.
class CJournalPanel : public wxPanel
{
public:
    CJournalPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);

    // Appends text to the journal. Not built yet: reports so and leaves the journal as it is.
    void AddToJournal(const wxString& text);
    // Writes the editor's content in the format the extension names: rich-text XML for an
    // extension holding "xml"; a web page (its pictures in the folder named after the file
    // with "_files") for one holding "html"; otherwise the registered handler of that
    // extension ("odt"), and the panel keeps the name. 0; 52 for an empty name, an image
    // folder that cannot be made, or a write that failed (the old file then stays).
    int SaveJournal(wxString path);
    // Loads the editor from the file; a missing or unreadable file gives an empty journal
    // (one blank paragraph). Three or more paragraphs bring the "Editor" page to the front.
    void LoadJournalFile(wxString path);
    // Writes the whole table as comma-separated lines, one per row, ending with a line
    // feed, UTF-8. 0; 52 for an empty name; 15 when the file cannot be written.
    int SaveJournalTable(wxString path);
    // Replaces the table by the rows of the file, one row per line (an empty line gives an
    // empty row), with the column count of the display settings; cells past the last
    // column are dropped. A missing file leaves an empty table.
    void LoadJournalTableFile(wxString path);
    // The table as text: the cells of each row joined by the separator, rows by line feeds.
    wxString TableText(wxUniChar separator) const;

    wxNotebook* m_notebook = nullptr;
    wxGrid* m_sheet = nullptr;
    wxRichTextCtrl* m_editor = nullptr;

private:
    void CreateControls();
    int SaveJournalAsWebPage(const wxString& path);
    // Writes the editor's buffer with the handler through a temporary file, so that a
    // failed write leaves the old file as it was.
    bool WriteBuffer(const wxString& path, wxRichTextFileHandler& handler);
    long TableColumns() const;

    CPlxDocument* m_document = nullptr;
    // The journal file last loaded, or last saved in a format chosen by its extension.
    wxString m_journal_filename;

    wxDECLARE_CLASS(CJournalPanel);
};
