/*
 * Shows the journal as two notebook pages, a table for data lines and a rich-text editor, and
 * loads, saves and exports both. Text that arrives through AddToJournal is steered by two flags
 * that SetMode derives from the redirect choice: it goes to the table, to a file, or to both, and
 * falls back to the table when the file cannot be written. Pictures go to the editor. Apart from
 * OpenDocument packages, saves turn the editor's buffer into bytes in memory before the target is
 * opened, and CopyJournal hands out such bytes without a file.
 */
#include "CJournalPanel.h"

#include "CJournalTable.h"
#include "CJournalTableFile.h"

#include "CCommaTextFile.h"
#include "CDataModule.h"
#include "CFileChooser.h"
#include "MyRichTextCtrl.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CResultsHtmlTable.h"
#include "CSafeFileSave.h"
#include "ZvoErrorCodes.h"
#include "wxFontToolBar.h"
#include "wxRichTextCheckedXMLHandler.h"
#include "wxRichTextEnhancedDrawingHandler.h"
#include "wxRichTextODTHandler.h"
#include "zvoRichTextHTMLHandler.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/richtext/richtextprint.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/richtext/richtextxml.h>
#include <wx/numdlg.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <vector>
#include <wx/notebook.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

wxIMPLEMENT_CLASS(CJournalPanel, wxPanel);

// The document, the style sheet and the printing object may each be null: they are tested before
// use, and without a document the default column count and separator apply.
CJournalPanel::CJournalPanel(wxWindow* parent, wxWindowID id, CPlxDocument* document, wxRichTextStyleSheet* style_sheet,
                             wxRichTextPrinting* printing, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel")), m_document(document), m_style_sheet(style_sheet),
      m_printing(printing)
{
    CreateControls();
}

namespace {

enum
{
    ID_REDIRECT_CHOICE = 11207,
    ID_REDIRECT_FILE_TEXT = 11212
};

const int MODE_JOURNAL = 0;

wxArrayString RedirectModeLabels()
{
    wxArrayString labels;
    // The order fixes the modes SetMode expects, as the selection is used as the mode number: 0
    // for the journal, 1 for the file, 2 for both.
    labels.Add(_("Send data to Journal"));
    labels.Add(_("Redirect data to  File"));
    labels.Add(_("Send Data to File and Journal"));
    return labels;
}

} // namespace

void CJournalPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    CreateRedirectControls(*column);
    m_notebook = new wxNotebook(this, wxID_ANY);
    column->Add(m_notebook, 1, wxEXPAND | wxALL, 5);
    wxWindow* editor_page = CreateEditorPage();
    m_notebook->AddPage(CreateTablePage(), _("Table"));
    m_notebook->AddPage(editor_page, _("Editor"));
}

void CJournalPanel::CreateRedirectControls(wxSizer& column)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column.Add(row, 0, wxEXPAND, 0);
    m_redirect_choice = new wxComboBox(this, ID_REDIRECT_CHOICE, wxString(), wxDefaultPosition, wxDefaultSize,
                                       RedirectModeLabels(), wxCB_READONLY);
    m_redirect_choice->SetSelection(MODE_JOURNAL);
    row->Add(m_redirect_choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_redirect_file_text =
        new wxTextCtrl(this, ID_REDIRECT_FILE_TEXT, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    row->Add(m_redirect_file_text, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_redirect_choice->Bind(wxEVT_COMBOBOX, &CJournalPanel::OnRedirectComboboxSelected, this);
}

wxWindow* CJournalPanel::CreateEditorPage()
{
    auto* page = new wxPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(column);
    m_font_toolbar =
        new wxFontToolBar(page, 0xFCFF, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    column->Add(m_font_toolbar, 0, wxEXPAND, 0);
    m_editor = new MyRichTextCtrl(page, ID_JOURNAL_EDITOR, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxVSCROLL | wxHSCROLL | wxBORDER_NONE | wxWANTS_CHARS);
    SetUpEditor();
    column->Add(m_editor, 1, wxEXPAND | wxALL, 5);
    m_font_toolbar->SetRichTextControl(m_editor, true);
    return page;
}

// The floating layout mode and the drawing handlers are shared by every rich-text buffer
// of the program. The lock-aware handler is added once: every panel would add another.
void CJournalPanel::SetUpEditor()
{
    m_editor->SetFont(wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
    if (m_style_sheet) {
        m_editor->GetBuffer().SetStyleSheet(m_style_sheet);
        m_editor->GetBuffer().BeginParagraphStyle(wxT("Normal"));
    }
    wxRichTextBuffer::SetFloatingLayoutMode(false);
    wxRichTextAttr basic = m_editor->GetBasicStyle();
    basic.SetFlags(wxTEXT_ATTR_TABS);
    wxArrayInt tabs;
    // Stops at 0, 200, 400 and so on to 3800, in tenths of a millimetre: one every 2 cm.
    for (int k = 0; k < 20; ++k)
        tabs.Add(k * 200);
    basic.SetTabs(tabs);
    m_editor->SetBasicStyle(basic);
    m_editor->SetupScrollbars(false, false);
    if (!wxRichTextBuffer::FindDrawingHandler(wxT("enhanceddrawing")))
        MyRichTextCtrl::SetEnhancedDrawingHandler();
}

wxWindow* CJournalPanel::CreateTablePage()
{
    auto* page = new wxPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(column);
    m_sheet = new wxGrid(page, ID_JOURNAL_TABLE, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, wxT("wxSheet"));
    // The first document's table file gives the table its configured columns.
    m_sheet_table = new CJournalTable(1, 52);
    // The true hands the table to the grid, which deletes it; m_sheet_table is a plain pointer to
    // it that must not be deleted and is good only as long as the grid lives.
    m_sheet->SetTable(m_sheet_table, true);
    SetUpTableLabels();
    column->Add(m_sheet, 1, wxEXPAND | wxALL, 5);
    BindTableCommands();
    return page;
}

void CJournalPanel::SetUpTableLabels()
{
    m_sheet->SetColMinimalAcceptableWidth(0);
    m_sheet->SetRowLabelSize(50);
    m_sheet->SetCornerLabelValue(wxT("*"));
}

// Mode 0 sets only the journal flag, 1 only the file flag, and 2 both; other values act like 2.
void CJournalPanel::SetMode(int mode)
{
    m_send_to_journal = mode != 1;
    m_send_to_file = mode != MODE_JOURNAL;
}

void CJournalPanel::Reset()
{
    SetMode(MODE_JOURNAL);
    m_redirect_filename.clear();
}

void CJournalPanel::OnRedirectComboboxSelected(wxCommandEvent& event)
{
    const int mode = m_redirect_choice->GetSelection();
    if (mode != wxNOT_FOUND)
        SetMode(mode);
    // Asks for a file each time a file mode is chosen. If the user cancels, an earlier file stays
    // in use; with none, the mode goes back to the journal.
    if (m_send_to_file)
        OnExportFileButtonClick(event);
    // A file mode without a file would lose every text: back to the table.
    if (m_send_to_file && m_redirect_filename.empty()) {
        SetMode(MODE_JOURNAL);
        m_redirect_choice->SetSelection(MODE_JOURNAL);
    }
}

namespace {

// The save dialog of the redirect file and of the table export, with its two filters.
CFileChooser::Answer ChooseTextFile(wxWindow* parent, const wxString& file_name)
{
    CFileChooser::Request request;
    request.message = _("Choose a file");
    request.file_name = file_name;
    // The order matters to ExportTable, which takes filter index 0 as tabs and anything else as
    // commas.
    request.wildcard =
        _("Tab Separated Text File (*.txt)|*.txt") + wxT("|") + _("Comma Separated Text File (*.csv)|*.csv");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    return CFileChooser::Choose(parent, request);
}

} // namespace

void CJournalPanel::OnExportFileButtonClick(wxCommandEvent&)
{
    const CFileChooser::Answer answer = ChooseTextFile(this, _("Redirect Journal Data"));
    if (answer.result != wxID_OK)
        return;
    m_redirect_filename = answer.path;
    m_redirect_file_text->SetValue(m_redirect_filename);
    m_send_to_file = true;
    AppendRedirectText(m_editor->GetValue());
}

void CJournalPanel::Print()
{
    if (m_printing)
        m_printing->PreviewBuffer(m_editor->GetBuffer());
}

// Returns the setting unchecked, so it may be 0 or less; LoadJournalTableFile puts the default in
// then.
long CJournalPanel::TableColumns() const
{
    return m_document ? m_document->DataModule().GetDisplaySettings().m_num_journal_sheet_columns
                      : CDisplaySettings::DEFAULT_JOURNAL_COLUMNS;
}

int CJournalPanel::SaveJournal(wxString path)
{
    wxBusyCursor busy;
    if (path.empty())
        return ERROR_INVALID_JOURNAL_FILE;
    const wxString extension = wxFileName(path).GetExt();
    int result = 0;
    // A part of the extension is enough: "xhtml" also counts as a web page, while "htm" and
    // upper-case "HTML" go on to the registered handlers.
    if (extension.Contains(wxT("html"))) {
        result = SaveJournalAsWebPage(path);
    } else if (extension.Contains(wxT("xml"))) {
        wxRichTextCheckedXMLHandler handler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML);
        result = WriteBuffer(path, handler) ? 0 : ERROR_INVALID_JOURNAL_FILE;
    } else {
        // Only this branch changes the remembered name; saving as a web page or as XML leaves it.
        m_journal_filename = path;
        // Null when no registered handler knows the extension, which ends as an error with nothing
        // written.
        wxRichTextFileHandler* handler = wxRichTextBuffer::FindHandlerFilenameOrType(path, wxRICHTEXT_TYPE_ANY);
        result = handler && WriteBuffer(path, *handler) ? 0 : ERROR_INVALID_JOURNAL_FILE;
    }
    return result;
}

namespace {

// The pictures' folder of a web page: made, or one that is there already reused. A file
// or a link of that name is never written through.
bool PictureFolderReady(const wxString& folder, bool& made)
{
    // Tells the caller whether the folder is its own to remove after a failure.
    made = false;
    struct stat status;
    // lstat looks at the name itself, so a link to a folder is not taken for a folder and is
    // refused.
    if (lstat(folder.fn_str(), &status) == 0)
        return S_ISDIR(status.st_mode);
    made = wxMkdir(folder, 0777);
    return made;
}

} // namespace

// The page's pictures go to a folder beside it, named after the page. The handler gets the
// whole path of the folder: the working folder is the whole program's, and worker threads
// open files meanwhile.
int CJournalPanel::SaveJournalAsWebPage(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    // For "/data/day.html" this gives "/data/day_files"; the suffix is translated, so it can
    // differ with the program's language.
    const wxString images = name.GetPathWithSep() + name.GetName() + _("_files");
    bool made = false;
    if (!PictureFolderReady(images, made))
        return ERROR_INVALID_JOURNAL_FILE;
    zvoRichTextHTMLHandler handler(wxT("HTML"), wxT("html"), wxRICHTEXT_TYPE_HTML);
    handler.SetFlags(wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES);
    handler.SetImageFolder(images);
    handler.SetPageFile(name.GetFullPath());
    if (WriteBuffer(name.GetFullPath(), handler))
        return 0;
    // A folder that was there before is left alone. wxRmdir removes only an empty folder, so one
    // that already holds pictures stays, and the log is silenced for that case.
    if (made) {
        wxLogNull quiet;
        wxRmdir(images);
    }
    return ERROR_INVALID_JOURNAL_FILE;
}

// Lets the handler write to memory, so that a failure shows before the target file is opened.
bool CJournalPanel::BufferBytes(wxRichTextFileHandler& handler, std::string& bytes)
{
    wxMemoryOutputStream memory;
    if (!handler.SaveFile(&m_editor->GetBuffer(), memory))
        return false;
    const wxStreamBuffer* buffer = memory.GetOutputStreamBuffer();
    // The write position is the number of bytes written, and passing it keeps any zero bytes
    // inside.
    bytes.assign(static_cast<const char*>(buffer->GetBufferStart()), buffer->GetIntPosition());
    return true;
}

bool CJournalPanel::WriteBuffer(const wxString& path, wxRichTextFileHandler& handler)
{
    // An OpenDocument package is put together by its writer, which replaces the file only
    // once the whole package is written.
    if (auto* package = dynamic_cast<wxRichTextODTHandler*>(&handler)) {
        if (!package->SaveFile(&m_editor->GetBuffer(), path))
            return false;
        m_editor->DiscardEdits();
        return true;
    }
    std::string bytes;
    if (!BufferBytes(handler, bytes))
        return false;
    // Opened only when all the bytes are ready; without a Commit the file under this name keeps
    // its old content.
    CSafeFileSave save(path);
    if (!save.IsOk())
        return false;
    save.GetStream().Write(bytes.data(), bytes.size());
    if (!save.Commit())
        return false;
    // Clears the modified mark only now that the file is in place; after any failure the editor
    // still counts as changed.
    m_editor->DiscardEdits();
    return true;
}

// Gives the editor as XML and the table as text, both in memory. When the editor cannot be
// written, the table bytes are not filled and the modified mark stays.
int CJournalPanel::CopyJournal(CJournalBytes& bytes)
{
    wxBusyCursor busy;
    wxRichTextCheckedXMLHandler handler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML);
    if (!BufferBytes(handler, bytes.journal))
        return ERROR_INVALID_JOURNAL_FILE;
    m_editor->DiscardEdits();
    bytes.table = TableBytes();
    return 0;
}

void CJournalPanel::LoadJournalFile(wxString path)
{
    m_journal_filename = path;
    Reset();
    if (!path.empty()) {
        m_redirect_choice->SetSelection(MODE_JOURNAL);
        m_redirect_file_text->Clear();
    }
    // An empty path asks for a blank journal, with nothing to read and no warning.
    if (path.empty()) {
        m_editor->Clear();
        m_editor->AppendText(wxT(" \n"));
        return;
    }
    const bool loaded = LoadEditor(path);
    if (!loaded) {
        m_editor->Clear();
        // A file that does not exist is no failure worth a message: the journal just starts empty.
        if (wxFileName::FileExists(path))
            KeepUnreadableJournal(path);
    }
    // None gets the blank start text, one or two leave the notebook as it is, and three or more
    // bring the editor page to the front.
    const int paragraphs = m_editor->GetNumberOfLines();
    if (paragraphs == 0)
        m_editor->AppendText(wxT(" \n"));
    else if (paragraphs >= 3)
        m_notebook->SetSelection(static_cast<size_t>(m_notebook->FindPage(m_editor->GetParent())));
    m_editor->SetupScrollbars(false, false);
}

// The journal's own format is read with a handler of its own, so that its load never
// depends on which handlers the program registered.
bool CJournalPanel::LoadEditor(const wxString& path)
{
    wxLogNull quiet;
    if (!wxFileName(path).GetExt().Contains(wxT("xml")))
        return m_editor->LoadFile(path, wxRICHTEXT_TYPE_ANY);
    wxRichTextCheckedXMLHandler handler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML);
    m_editor->Clear();
    if (!handler.LoadFile(&m_editor->GetBuffer(), path))
        return false;
    // The handler filled the buffer directly, without the control taking part, so the control must
    // be told to lay everything out again; loading also must not count as an edit.
    m_editor->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    m_editor->LayoutContent();
    m_editor->DiscardEdits();
    return true;
}

// The next save of the document writes the empty journal over the file: the copy keeps
// what may still be mended by hand.
void CJournalPanel::KeepUnreadableJournal(const wxString& path)
{
    const wxString copy = path + wxT(".bad");
    bool kept = false;
    {
        // Confined to the copy: if it lasted longer, the warnings below would be swallowed too. An
        // earlier copy of that name is replaced.
        wxLogNull quiet;
        kept = wxCopyFile(path, copy, true);
    }
    if (kept)
        wxLogWarning(_("The journal \"%s\" cannot be read; it is kept as \"%s\"."), path, copy);
    else
        wxLogWarning(_("The journal \"%s\" cannot be read."), path);
}

// Separators stand only between cells and line breaks only between rows, so a table of two by two
// gives a, tab, b, line break, c, tab, d with nothing at the end. Cells are not quoted.
wxString CJournalPanel::TableText(wxUniChar separator) const
{
    wxString text;
    const int rows = m_sheet->GetNumberRows();
    const int columns = m_sheet->GetNumberCols();
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            text += wxT('\n');
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                text += separator;
            text += m_sheet->GetCellValue(row, column);
        }
    }
    return text;
}

namespace {

// One prompt shared by all panels, held in a function so that it exists at its first use.
CJournalPanel::NumberPrompt& CurrentNumberPrompt()
{
    static CJournalPanel::NumberPrompt prompt;
    return prompt;
}

} // namespace

// An empty prompt brings back the wxWidgets number dialog.
void CJournalPanel::SetNumberPrompt(NumberPrompt prompt)
{
    CurrentNumberPrompt() = std::move(prompt);
}

void CJournalPanel::OnSetNumTableColumns(wxCommandEvent&)
{
    const wxString message = _("Set the number of columns in the Table");
    const wxString prompt = _("Number of Columns =");
    const wxString caption = _("Set Number of Columns Dialog");
    const long value = TableColumns();
    const long columns = CurrentNumberPrompt() ? CurrentNumberPrompt()(message, prompt, caption, value, 1, 1000)
                                               : wxGetNumberFromUser(message, prompt, caption, value, 1, 1000, nullptr);
    // A cancelled wxWidgets dialog returns -1, so nothing changes then.
    if (columns >= 1)
        SetNumberCols(static_cast<int>(columns));
}

void CJournalPanel::ExportTable(wxCommandEvent&)
{
    const CFileChooser::Answer answer = ChooseTextFile(this, _("JournalTableExport"));
    if (answer.result != wxID_OK)
        return;
    wxBusyCursor busy;
    m_sheet->SelectAll();
    wxString text = TableText(wxT('\t')) + wxT("\n\n");
    // Filter 1 is the comma-separated one: each tab becomes a comma and a space.
    if (answer.filter_index != 0)
        text.Replace(wxT("\t"), wxT(", "));
    wxFFile file;
    if (!file.Open(answer.path, wxT("wb")))
        return;
    const wxScopedCharBuffer bytes = text.utf8_str();
    file.Write(bytes.data(), bytes.length());
}

// Cell texts are data, not markup: a "<" in a value must not open a tag in the page.
wxString CJournalPanel::GetTableHTMLString() const
{
    // This translated text opens the table that the last line closes, so a translation must keep
    // its tags.
    wxString html = _("<h3>Journal Table</h3>\n<table border='1' style='font-size:10px;'>");
    const int rows = m_sheet->GetNumberRows();
    const int columns = m_sheet->GetNumberCols();
    html += wxT("<tr>\n");
    for (int column = 0; column < columns; ++column)
        html += wxT("<th>") + CResultsHtmlTable::Escape(m_sheet->GetColLabelValue(column)) + wxT("</th>");
    html += wxT("</tr>\n");
    for (int row = 0; row < rows; ++row) {
        html += wxT("<tr>");
        for (int column = 0; column < columns; ++column)
            html += wxT("<td>") + CResultsHtmlTable::Escape(m_sheet->GetCellValue(row, column)) + wxT("</td>");
        html += wxT("</tr>\n");
    }
    return html + wxT("</table>\n");
}

int CJournalPanel::SaveJournalTable(wxString path)
{
    wxBusyCursor busy;
    if (path.empty())
        return ERROR_INVALID_JOURNAL_FILE;
    m_sheet->SelectAll();
    // The table file is the working folder's copy of the table; the data file, whose own
    // save is synced to the disk, stores the table from memory. So a failure leaves the old
    // file, but the save does not wait for the disk.
    CSafeFileSave save(path, CSafeFileSave::Durability::CACHE);
    if (!save.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    wxOutputStream& stream = save.GetStream();
    const bool written = CJournalTableFile::Write(
        m_sheet_table->JoinedRows(), SheetColumns(),
        [&stream](const char* bytes, size_t size) { return stream.Write(bytes, size).IsOk(); });
    // Commit is reached only when the whole table was written; otherwise the old file stays.
    return written && save.Commit() ? 0 : ERROR_OPENING_FOR_WRITING;
}

std::string CJournalPanel::TableBytes()
{
    m_sheet->SelectAll();
    return CJournalTableFile::Text(m_sheet_table->JoinedRows(), SheetColumns());
}

size_t CJournalPanel::SheetColumns() const
{
    return static_cast<size_t>(std::max(0, m_sheet->GetNumberCols()));
}

// A count of 0 or less would give a table without columns, whose text would be lost: the
// table then has the settings' default. A file wider than the count widens the table, so
// that no cell is lost at the next save; the setting stays.
void CJournalPanel::LoadJournalTableFile(wxString path)
{
    std::string text;
    std::vector<CJournalRow> rows;
    // A file that cannot be read leaves rows empty: the table is then emptied and still gets its
    // columns.
    if (CJournalTableFile::ReadText(path, text))
        rows = CJournalTableFile::ParseJoined(text);
    long columns = TableColumns();
    if (columns <= 0)
        columns = CDisplaySettings::DEFAULT_JOURNAL_COLUMNS;
    // With a setting of 10 and a row of 12 cells the table gets 12 columns.
    for (const CJournalRow& row : rows)
        columns = std::max(columns, static_cast<long>(row.Size()));
    m_sheet->BeginBatch();
    // TakeRows adds to the rows that are there, so the old ones go first.
    if (m_sheet->GetNumberRows() > 0)
        m_sheet->DeleteRows(0, m_sheet->GetNumberRows());
    const int wanted = static_cast<int>(columns);
    if (m_sheet->GetNumberCols() < wanted)
        m_sheet->AppendCols(wanted - m_sheet->GetNumberCols());
    else if (m_sheet->GetNumberCols() > wanted)
        m_sheet->DeleteCols(wanted, m_sheet->GetNumberCols() - wanted);
    SetUpTableLabels();
    m_sheet_table->TakeRows(rows);
    m_sheet->EndBatch();
}

void CJournalPanel::AddToJournal(const wxString& text)
{
    if (text.empty())
        return;
    if (m_send_to_journal)
        AppendTableText(text);
    if (!m_send_to_file)
        return;
    if (AppendRedirectText(text)) {
        // Forgetting the warned name lets a later failure of the same file be reported again.
        m_warned_redirect_filename.clear();
        return;
    }
    // The text must land somewhere: the table keeps it while the file cannot be opened.
    if (!m_send_to_journal)
        AppendTableText(text);
    WarnRedirectFailed();
}

void CJournalPanel::WarnRedirectFailed()
{
    // One message per file until a write succeeds: a hundred texts for a file that cannot be
    // opened give one warning.
    if (m_warned_redirect_filename == m_redirect_filename)
        return;
    m_warned_redirect_filename = m_redirect_filename;
    wxLogWarning(_("The journal data cannot be written to \"%s\"; it goes to the journal table."), m_redirect_filename);
}

void CJournalPanel::AppendTableText(const wxString& text)
{
    m_sheet->ClearSelection();
    // Without a document, or with a setting outside 0 to 4, separator 1 is used; the index goes
    // straight into Data_Separator_Char below.
    int index = m_document ? m_document->DataModule().GetDisplaySettings().m_data_separator : 1;
    if (index < 0 || index > 4)
        index = 1;
    const size_t columns = SheetColumns();
    CJournalTableFile::Rows rows;
    CCommaTextFile::ForEachLine(
        text,
        [&rows, columns](std::vector<wxString>& cells) {
            // Cells beyond the table's width are dropped: a line of 12 cells in a table of 10
            // columns keeps the first 10. Loading a table file widens the table instead.
            const size_t taken = std::min(columns, cells.size());
            CJournalTableFile::Row row;
            row.reserve(taken);
            for (size_t column = 0; column < taken; ++column) {
                const wxScopedCharBuffer bytes = cells[column].utf8_str();
                row.emplace_back(bytes.data(), bytes.length());
            }
            rows.push_back(std::move(row));
        },
        CPlurimondConstants::Data_Separator_Char[index]);
    m_sheet->BeginBatch();
    m_sheet_table->TakeRows(rows);
    m_sheet->EndBatch();
}

bool CJournalPanel::AppendRedirectText(const wxString& text) const
{
    // Opened and closed for each text, so that a successful call leaves the text in the file; mode
    // "a" creates a missing file.
    wxFFile file;
    {
        wxLogNull quiet;
        if (m_redirect_filename.empty() || !file.Open(m_redirect_filename, wxT("a")))
            return false;
    }
    const wxScopedCharBuffer bytes = text.utf8_str();
    // Buffered data may be written out only at Close, so its failure counts as well; AddToJournal
    // then makes sure the table has the text.
    return file.Write(bytes.data(), bytes.length()) == bytes.length() && file.Close();
}

// Goes to the editor whatever the redirect mode is, and leaves no undo step for the picture.
void CJournalPanel::AddToJournal(const wxImage& image)
{
    m_editor->BeginSuppressUndo();
    m_editor->GetBuffer().AddImage(image);
    m_editor->EndSuppressUndo();
    m_editor->AppendText(wxT("\n"));
    m_editor->SetupScrollbars(false, false);
}

bool CJournalPanel::SetNumberCols(int columns)
{
    columns = std::max(0, columns);
    // The count becomes the setting too, so the next load of a table starts from it; a 0 stored
    // here is replaced by the default there.
    if (m_document)
        m_document->DataModule().GetDisplaySettings().m_num_journal_sheet_columns = columns;
    const int now = m_sheet->GetNumberCols();
    if (now < columns)
        m_sheet->AppendCols(columns - now);
    else if (now > columns)
        m_sheet->DeleteCols(columns, now - columns);
    m_sheet->ForceRefresh();
    Refresh();
    return true;
}

void CJournalPanel::HandleJournalEvents(int id, wxCommandEvent& event)
{
    if (id != ID_JOURNAL_EDITOR || !m_font_toolbar || !m_font_toolbar->GetEventHandler())
        return;
    // Queues a copy of the event, which the toolbar handles later, after this handler has
    // returned.
    m_font_toolbar->GetEventHandler()->AddPendingEvent(event);
}

void CJournalPanel::UpdateJournalEvents(wxUpdateUIEvent& event)
{
    if (m_font_toolbar && m_font_toolbar->GetEventHandler())
        m_font_toolbar->GetEventHandler()->AddPendingEvent(event);
    // Answered on the event itself, because its sender reads the result on return; the toolbar
    // works on its own copy.
    switch (event.GetId()) {
    case wxID_UNDO:
        event.Enable(m_editor->CanUndo());
        break;
    case wxID_REDO:
        event.Enable(m_editor->CanRedo());
        break;
    case wxID_CUT:
        event.Enable(m_editor->CanCut());
        break;
    case wxID_COPY:
        event.Enable(m_editor->CanCopy());
        break;
    case wxID_PASTE:
        event.Enable(m_editor->CanPaste());
        break;
    default:
        break;
    }
}

// The frame counts Ctrl as 2 and Shift as 1; the editor takes its own flag bits.
void CJournalPanel::KeyboardNavigate(int key, int modifiers)
{
    // Modifiers of 3 set both flags; other bits are ignored.
    int flags = 0;
    if (modifiers & 1)
        flags |= wxRICHTEXT_SHIFT_DOWN;
    if (modifiers & 2)
        flags |= wxRICHTEXT_CTRL_DOWN;
    m_editor->KeyboardNavigate(key, flags);
}
