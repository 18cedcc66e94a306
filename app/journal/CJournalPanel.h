// The journal, the lab notebook in the main frame's "Journal" pane.
#pragma once

#include "MyRichTextCtrl.h"

#include <wx/panel.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxRichTextPrinting;
class wxRichTextStyleSheet;

class CPlxDocument;
class CJournalTable;
struct CJournalBytes;
class wxCommandEvent;
class wxGrid;
class wxGridEvent;
class wxMenu;
class wxImage;
class wxUpdateUIEvent;
class wxNotebook;

class wxComboBox;
class wxFontToolBar;
class wxRichTextFileHandler;
class wxTextCtrl;

// A notebook with the pages "Table" (the journal table) and "Editor" (a rich-text editor
// that formats with the application's style sheet). The editor and the table go to and
// come from the document's working copies, "journal.xml" and "jrnl_table.txt", when a
// document is saved or opened. Data text goes to the table, to the redirect file or to
// both, as the redirect choice above the notebook says; pictures go to the editor. The
// frame's edit commands reach the editor through its formatting toolbar. GUI thread only.
class CJournalPanel : public wxPanel
{
public:
    enum
    {
        ID_JOURNAL_TABLE = 11205,
        ID_JOURNAL_EDITOR = 11206
    };
    // The commands of the table's pop-up menus.
    enum
    {
        ID_TABLE_DELETE_ROW = 11290,
        ID_TABLE_DELETE_ROWS,
        ID_TABLE_DELETE_COLS,
        ID_TABLE_COPY_TO_EDITOR,
        ID_TABLE_COPY_SELECTION,
        ID_TABLE_EXPORT,
        ID_TABLE_SET_COLUMNS
    };
    // Where a click on the table opens its pop-up menu.
    enum class TableMenuPlace
    {
        CELL,
        ROW_LABEL,
        COLUMN_LABEL
    };

    // The journal of the document; the editor takes the program's named styles and prints
    // through its rich-text printing (either may be missing).
    CJournalPanel(wxWindow* parent, wxWindowID id, CPlxDocument* document, wxRichTextStyleSheet* style_sheet,
                  wxRichTextPrinting* printing, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);

    // A print preview of the editor's text through the program's rich-text printing, with
    // the frame's page set-up.
    void Print();
    // Writes the editor's content in the format the extension names: rich-text XML for an
    // extension holding "xml"; a web page (its pictures in the folder named after the file
    // with "_files", made or reused) for one holding "html"; otherwise the registered
    // handler of that extension ("odt"), and the panel keeps the name. 0; 52 for an empty
    // name, an image folder that cannot be made (or is a file or a link), or a write that
    // failed (the old file then stays). The working folder never changes.
    int SaveJournal(wxString path);
    // Loads the editor from the file; a missing or unreadable file gives an empty journal
    // (one blank paragraph). Three or more paragraphs bring the "Editor" page to the front.
    // Data text goes to the table again. A file that exists but cannot be read is named in
    // a warning and kept beside it with ".bad" added, before a save can replace it.
    void LoadJournalFile(wxString path);
    // Writes the whole table as comma-separated lines, one per row, ending with a line
    // feed, UTF-8, replacing the file whole (a failure leaves the old one) without waiting
    // for the disk. 0; 52 for an empty name; 15 when the file cannot be written.
    int SaveJournalTable(wxString path);
    // The journal as XML rich text and the table as SaveJournalTable writes it, into
    // memory for the data file; the editor then counts as saved. 0, or
    // ERROR_INVALID_JOURNAL_FILE when the editor's text cannot be written.
    int CopyJournal(CJournalBytes& bytes);
    // Replaces the table by the rows of the file, one row per line (an empty line gives an
    // empty row), with the column count of the display settings; cells past the last
    // column are dropped. A missing file leaves an empty table.
    void LoadJournalTableFile(wxString path);
    // The table as text: the cells of each row joined by the separator, rows by line feeds.
    wxString TableText(wxUniChar separator) const;
    // "Export Table...": the whole table into a chosen file, tab-separated, or with ", "
    // between cells under the comma filter, ending with two line feeds; UTF-8.
    void ExportTable(wxCommandEvent& event);
    // "Set Num Columns...": asks for the column count (1 to 1000) and applies it.
    void OnSetNumTableColumns(wxCommandEvent& event);
    // Asks for a whole number between min and max; -1 when the user cancelled. Tests
    // replace it to answer without a window.
    using NumberPrompt = std::function<long(const wxString& message, const wxString& prompt, const wxString& caption,
                                            long value, long min, long max)>;
    static void SetNumberPrompt(NumberPrompt prompt);
    // The whole table as an HTML fragment: a heading, the column labels, every cell, with
    // the texts escaped.
    wxString GetTableHTMLString() const;

    // Data text: ignored when empty. To the table: new rows at the bottom, one per line,
    // cells split at the display settings' separator character from the first column on,
    // cells past the last column dropped. To the redirect file: appended unchanged, UTF-8;
    // a file that cannot be opened receives nothing and the next text tries again.
    void AddToJournal(const wxString& text);
    // The picture as a new paragraph at the end of the editor, then a line feed.
    void AddToJournal(const wxImage& image);
    // The table's column count, kept in the display settings too. Always true.
    bool SetNumberCols(int columns);
    // Queues a copy of an edit command for the editor's toolbar when the id is the editor's
    // (11206); other ids are ignored. The toolbar acts in a later pass of the event loop.
    void HandleJournalEvents(int id, wxCommandEvent& event);
    // Queues a copy on the toolbar and enables the frame's edit command by what the editor
    // can do now, which the frame's Undo and Paste states rely on.
    void UpdateJournalEvents(wxUpdateUIEvent& event);
    // Data text goes to the table again, with no redirect file.
    void Reset();
    // The redirect mode by the choice; the modes with a file run the file chooser.
    void OnRedirectComboboxSelected(wxCommandEvent& event);
    // Chooses the redirect file and appends the editor's plain text to it at once.
    void OnExportFileButtonClick(wxCommandEvent& event);
    // Moves the editor's caret by an arrow key; modifiers: 2 x Ctrl + Shift.
    void KeyboardNavigate(int key, int modifiers);
    // The selected cells (the cursor cell without a selection) as tab-separated lines with
    // a final line feed on the clipboard; nothing when the clipboard cannot be opened.
    void CopyTableSelectionToClipboard();
    // Copies, then deletes the rows selected whole and empties the other selected cells
    // (the cursor cell without a selection). Unchanged when the clipboard is closed.
    void CutTableSelection();

    // The table's pop-up menu for a click at the place; the caller owns it.
    static std::unique_ptr<wxMenu> CreateTableMenu(TableMenuPlace place);
    // Shows a pop-up menu on the panel at a position of the panel and returns once it has
    // closed. Tests replace it to pick an item without a window; an empty function
    // restores the default.
    using MenuShower = std::function<void(wxWindow& panel, wxMenu& menu, const wxPoint& position)>;
    static void SetMenuShower(MenuShower shower);
    // A right-button release over a cell: the cell menu.
    void OnTableRightClickMenu(wxGridEvent& event);
    // A left click on a label: the label menu instead of the grid's own action, so the
    // selection stays; a row label (or the corner) remembers its row for "Delete Row".
    void OnTableMenu(wxGridEvent& event);
    // "Delete Row": the row whose label was clicked, without asking.
    void DeleteSelectedRow(wxCommandEvent& event);
    // "Delete Selected Rows" and "Delete Selected Columns": every row (column) of the
    // selection's bounding block, after a Yes to the question that names them 1-based.
    // The column setting stays, so the next load of the table restores it.
    void DeleteSelectedRows(wxCommandEvent& event);
    void DeleteSelectedCols(wxCommandEvent& event);
    // "Copy Selection": as CopyTableSelectionToClipboard.
    void OnMenuCopySelection(wxCommandEvent& event);
    // "Copy Selection to Editor": the first selected block as a bordered rich-text table
    // at the editor's caret, between two line breaks; nothing without a selection.
    void OnCopyTableToJournal(wxCommandEvent& event);

    // The row whose label was clicked last, for "Delete Row"; -1 when none.
    int m_row_to_delete = -1;

    // Where data text goes: the table, the redirect file, or both.
    bool m_send_to_journal = true;
    bool m_send_to_file = false;
    wxString m_redirect_filename;

    wxNotebook* m_notebook = nullptr;
    wxGrid* m_sheet = nullptr;
    // The cells the grid shows; owned by the grid.
    CJournalTable* m_sheet_table = nullptr;
    MyRichTextCtrl* m_editor = nullptr;
    wxFontToolBar* m_font_toolbar = nullptr;
    wxComboBox* m_redirect_choice = nullptr;
    wxTextCtrl* m_redirect_file_text = nullptr;

private:
    void CreateControls();
    void CreateRedirectControls(wxSizer& column);
    wxWindow* CreateEditorPage();
    wxWindow* CreateTablePage();
    // The label column's width, the corner label and columns that may be narrowed to 0.
    void SetUpTableLabels();
    void BindTableCommands();
    void SetUpEditor();
    void SetMode(int mode);
    int SaveJournalAsWebPage(const wxString& path);
    // Writes the editor's buffer with the handler through a temporary file, so that a
    // failed write leaves the old file as it was.
    bool WriteBuffer(const wxString& path, wxRichTextFileHandler& handler);
    // The editor's text by the handler into bytes; false when the handler fails.
    bool BufferBytes(wxRichTextFileHandler& handler, std::string& bytes);
    // The whole table, comma-separated, with a line end at its end, in UTF-8.
    std::string TableBytes();
    // The table's columns, as many as its file's lines have fields.
    size_t SheetColumns() const;
    long TableColumns() const;
    void AppendTableText(const wxString& text);
    // New rows at the end of the table, appended in one call; cells past the last column
    // are dropped.
    // False when the redirect file cannot be opened.
    bool AppendRedirectText(const wxString& text) const;
    // Warns once per file name that the redirect file cannot be opened.
    void WarnRedirectFailed();
    // The selected cells (the cursor cell without a selection) as tab-separated lines with
    // a final line feed.
    wxString SelectionText() const;
    // The smallest block holding every selected block; false without a selection.
    bool SelectionBounds(int& top, int& left, int& bottom, int& right) const;
    // The editor's buffer from the file, with the toolkit's messages held back.
    bool LoadEditor(const wxString& path);
    // Names the unreadable journal and keeps a copy of it beside it.
    void KeepUnreadableJournal(const wxString& path);
    void ShowTableMenu(TableMenuPlace place);

    CPlxDocument* m_document = nullptr;
    wxRichTextStyleSheet* m_style_sheet = nullptr;
    wxRichTextPrinting* m_printing = nullptr;
    // The journal file last loaded, or last saved in a format chosen by its extension.
    wxString m_journal_filename;
    // The redirect file last warned about, so a failing file is named once.
    wxString m_warned_redirect_filename;

    wxDECLARE_CLASS(CJournalPanel);
};
