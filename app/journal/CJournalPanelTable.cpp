// The journal table's commands: its pop-up menus, deleting rows and columns, copy and cut,
// and the copy of a block into the editor as a rich-text table.
#include "CJournalPanel.h"

#include "CZvoQuestionHook.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>

#include <algorithm>
#include <limits>

namespace {

// One shower serves every panel, since it is a static of this function. It is handed out by
// reference so that SetMenuShower can assign it, and it stays empty until then, which
// ShowTableMenu reads as "use the real pop-up".
CJournalPanel::MenuShower& CurrentMenuShower()
{
    static CJournalPanel::MenuShower shower;
    return shower;
}

void AppendDeleteRows(wxMenu& menu)
{
    menu.Append(CJournalPanel::ID_TABLE_DELETE_ROWS, _("Delete Selected Rows"));
}

void AppendExportAndColumns(wxMenu& menu)
{
    menu.Append(CJournalPanel::ID_TABLE_EXPORT, _("Export Table..."));
    menu.Append(CJournalPanel::ID_TABLE_SET_COLUMNS, _("Set Num Columns..."));
}

// Margins, padding and a black solid border of one pixel on all four sides, for the table
// and each of its cells.
wxRichTextAttr BorderedTableAttributes()
{
    wxRichTextAttr attributes;
    wxTextBoxAttr& box = attributes.GetTextBoxAttr();
    // The pointers lead to the box's own dimensions, so writing through them changes the
    // attributes that are returned.
    for (wxTextAttrDimensions* sides : {&box.GetMargins(), &box.GetPadding()}) {
        for (wxTextAttrDimension* side : {&sides->GetLeft(), &sides->GetRight(), &sides->GetTop(), &sides->GetBottom()})
            *side = wxTextAttrDimension(2, wxTEXT_ATTR_UNITS_PIXELS);
    }
    box.GetBorder().SetStyle(wxTEXT_BOX_ATTR_BORDER_SOLID);
    box.GetBorder().SetWidth(wxTextAttrDimension(1, wxTEXT_ATTR_UNITS_PIXELS));
    box.GetBorder().SetColour(*wxBLACK);
    return attributes;
}

} // namespace

// The mouse events are bound on the grid, the commands on the panel, because ShowTableMenu pops
// its menus up on the panel. Each id that CreateTableMenu can append needs its handler here.
void CJournalPanel::BindTableCommands()
{
    m_sheet->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &CJournalPanel::OnTableRightClickMenu, this);
    m_sheet->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &CJournalPanel::OnTableMenu, this);
    Bind(wxEVT_MENU, &CJournalPanel::DeleteSelectedRow, this, ID_TABLE_DELETE_ROW);
    Bind(wxEVT_MENU, &CJournalPanel::DeleteSelectedRows, this, ID_TABLE_DELETE_ROWS);
    Bind(wxEVT_MENU, &CJournalPanel::DeleteSelectedCols, this, ID_TABLE_DELETE_COLS);
    Bind(wxEVT_MENU, &CJournalPanel::OnCopyTableToJournal, this, ID_TABLE_COPY_TO_EDITOR);
    Bind(wxEVT_MENU, &CJournalPanel::OnMenuCopySelection, this, ID_TABLE_COPY_SELECTION);
    Bind(wxEVT_MENU, &CJournalPanel::ExportTable, this, ID_TABLE_EXPORT);
    Bind(wxEVT_MENU, &CJournalPanel::OnSetNumTableColumns, this, ID_TABLE_SET_COLUMNS);
}

// The cell menu has no entry for a single row: only a click on a label sets m_row_to_delete, which
// that command reads. A column label gets the row label's menu without that entry.
std::unique_ptr<wxMenu> CJournalPanel::CreateTableMenu(TableMenuPlace place)
{
    auto menu = std::make_unique<wxMenu>();
    if (place == TableMenuPlace::CELL) {
        AppendDeleteRows(*menu);
        menu->Append(ID_TABLE_DELETE_COLS, _("Delete Selected Columns"));
        menu->Append(ID_TABLE_COPY_TO_EDITOR, _("Copy Selection to Editor"));
        menu->Append(ID_TABLE_COPY_SELECTION, _("Copy Selection"));
        AppendExportAndColumns(*menu);
        return menu;
    }
    if (place == TableMenuPlace::ROW_LABEL)
        menu->Append(ID_TABLE_DELETE_ROW, _("Delete Row"));
    AppendDeleteRows(*menu);
    AppendExportAndColumns(*menu);
    return menu;
}

// The change holds for all panels at once; an empty shower brings back the real pop-up.
void CJournalPanel::SetMenuShower(MenuShower shower)
{
    CurrentMenuShower() = std::move(shower);
}

void CJournalPanel::ShowTableMenu(TableMenuPlace place)
{
    // The menu belongs to this call and is destroyed at its end, so a shower may use the reference
    // only while it runs.
    std::unique_ptr<wxMenu> menu = CreateTableMenu(place);
    // PopupMenu takes a position relative to the panel, while the mouse position is given for the
    // screen.
    const wxPoint position = ScreenToClient(wxGetMousePosition());
    if (CurrentMenuShower())
        CurrentMenuShower()(*this, *menu, position);
    else
        PopupMenu(menu.get(), position);
}

void CJournalPanel::OnTableRightClickMenu(wxGridEvent&)
{
    ShowTableMenu(TableMenuPlace::CELL);
}

// The event is not passed on: the grid's own label click would change the selection that
// the menu's commands act on.
void CJournalPanel::OnTableMenu(wxGridEvent& event)
{
    // Forgets the row of an earlier menu that was closed without a choice.
    m_row_to_delete = -1;
    // The grid reports column -1 for a row label. The corner has row -1 as well, which
    // DeleteSelectedRow turns away.
    if (event.GetCol() < 0) {
        m_row_to_delete = event.GetRow();
        ShowTableMenu(TableMenuPlace::ROW_LABEL);
    } else {
        ShowTableMenu(TableMenuPlace::COLUMN_LABEL);
    }
}

void CJournalPanel::DeleteSelectedRow(wxCommandEvent&)
{
    // The row was noted when the menu opened, so it is checked against the present row count. This
    // command asks no question, unlike the two for a selection.
    if (m_row_to_delete >= 0 && m_row_to_delete < m_sheet->GetNumberRows())
        m_sheet->DeleteRows(m_row_to_delete, 1);
    m_row_to_delete = -1;
}

void CJournalPanel::DeleteSelectedRows(wxCommandEvent&)
{
    int top = 0, left = 0, bottom = 0, right = 0;
    // Without a selection no question is asked. The whole span goes, with the rows between
    // separate blocks: rows 1 to 2 and row 5, counted from 0, give "Delete Rows 2 through 6?" and
    // take out five rows from row 1 on.
    if (SelectionBounds(top, left, bottom, right) &&
        CZvoQuestionHook::AskYesNo(_("Delete Rows"),
                                   wxString::Format(_("Delete Rows %d through %d?"), top + 1, bottom + 1)))
        m_sheet->DeleteRows(top, bottom - top + 1);
    m_row_to_delete = -1;
}

void CJournalPanel::DeleteSelectedCols(wxCommandEvent&)
{
    int top = 0, left = 0, bottom = 0, right = 0;
    // Works on the span of the selection as DeleteSelectedRows does, from the leftmost to the
    // rightmost selected column.
    if (SelectionBounds(top, left, bottom, right) &&
        CZvoQuestionHook::AskYesNo(_("Delete Columns"),
                                   wxString::Format(_("Delete Columns %d through %d?"), left + 1, right + 1)))
        m_sheet->DeleteCols(left, right - left + 1);
}

void CJournalPanel::OnMenuCopySelection(wxCommandEvent&)
{
    CopyTableSelectionToClipboard();
}

void CJournalPanel::OnCopyTableToJournal(wxCommandEvent&)
{
    const wxGridBlocks blocks = m_sheet->GetSelectedBlocks();
    if (blocks.begin() == blocks.end())
        return;
    // Only the first block is copied, and without a block nothing is: the cursor's cell does not
    // stand in here as it does in SelectionText.
    const wxGridBlockCoords block = *blocks.begin();
    // Both corners belong to the block, so rows 2 to 4 make 3 rows.
    const int rows = block.GetBottomRow() - block.GetTopRow() + 1;
    const int columns = block.GetRightCol() - block.GetLeftCol() + 1;
    if (rows < 1 || columns < 1)
        return;
    const wxRichTextAttr attributes = BorderedTableAttributes();
    m_editor->Newline();
    wxRichTextTable* table = m_editor->WriteTable(rows, columns, attributes, attributes);
    m_editor->Newline();
    // Noted while the buffer still has the focus, because filling the cells moves the caret into
    // them.
    const long after = m_editor->GetInsertionPoint();
    if (!table)
        return;
    // The toolkit's table writer leaves the table and its cells with the default box.
    table->GetAttributes().GetTextBoxAttr() = attributes.GetTextBoxAttr();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            table->GetCell(row, column)->GetAttributes().GetTextBoxAttr() = attributes.GetTextBoxAttr();
            // WriteText writes into the object that has the focus, so each cell must get it before
            // its text.
            m_editor->SetFocusObject(table->GetCell(row, column));
            m_editor->WriteText(m_sheet->GetCellValue(block.GetTopRow() + row, block.GetLeftCol() + column));
        }
    }
    // The focus returns to the buffer first, since the position set next is one of the buffer's,
    // not of the last cell's.
    m_editor->SetFocusObject(&m_editor->GetBuffer(), false);
    m_editor->SetInsertionPoint(after);
}

// Finds the smallest rectangle around all selected blocks. Rows 1 to 2 in columns 0 to 1 and the
// cell at row 5, column 3 give 1, 0, 5, 3. Without a block it returns false and leaves the
// starting values, so callers must set their own bounds before using them.
bool CJournalPanel::SelectionBounds(int& top, int& left, int& bottom, int& right) const
{
    top = left = std::numeric_limits<int>::max();
    bottom = right = -1;
    for (const wxGridBlockCoords& block : m_sheet->GetSelectedBlocks()) {
        top = std::min(top, block.GetTopRow());
        left = std::min(left, block.GetLeftCol());
        bottom = std::max(bottom, block.GetBottomRow());
        right = std::max(right, block.GetRightCol());
    }
    return bottom >= top && right >= left;
}

// One line per row from the first to the last taken row; each line starts at the leftmost
// taken column and ends at its own row's last taken cell.
wxString CJournalPanel::SelectionText() const
{
    int top = 0, left = 0, bottom = 0, right = 0;
    const bool selected = SelectionBounds(top, left, bottom, right);
    // Without a selection the cursor's cell is taken alone; a cursor of -1 means that there is no
    // such cell.
    if (!selected) {
        top = bottom = m_sheet->GetGridCursorRow();
        left = right = m_sheet->GetGridCursorCol();
        if (top < 0 || left < 0)
            return wxT("\n");
    }
    wxString text;
    for (int row = top; row <= bottom; ++row) {
        if (row > top)
            text += wxT('\n');
        // Steps back over unselected cells at the row's end. With columns 0 to 1 of row 0 and
        // column 3 of row 2 selected, row 0 gives two fields, row 1 an empty line, as last falls
        // to left - 1, and row 2 three tabs before its text.
        int last = right;
        while (selected && last >= left && !m_sheet->IsInSelection(row, last))
            --last;
        for (int column = left; column <= last; ++column) {
            if (column > left)
                text += wxT('\t');
            // An unselected cell still has its tab, which keeps the cells after it in their
            // columns.
            if (!selected || m_sheet->IsInSelection(row, column))
                text += m_sheet->GetCellValue(row, column);
        }
    }
    return text + wxT("\n");
}

void CJournalPanel::CopyTableSelectionToClipboard()
{
    wxClipboardLocker locker;
    if (!locker)
        return;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(SelectionText()));
}

// Only what is selected goes: cells between two separate blocks stay, and a row is deleted
// only when every one of its cells is selected.
void CJournalPanel::CutTableSelection()
{
    {
        // A clipboard that cannot be opened ends the cut before any cell is changed. The inner
        // block closes it again before the grid is touched.
        wxClipboardLocker locker;
        if (!locker)
            return;
        wxTheClipboard->SetData(new wxTextDataObject(SelectionText()));
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    const bool selected = SelectionBounds(top, left, bottom, right);
    if (!selected) {
        top = bottom = m_sheet->GetGridCursorRow();
        left = right = m_sheet->GetGridCursorCol();
        if (top < 0 || left < 0)
            return;
    }
    const int columns = m_sheet->GetNumberCols();
    std::vector<int> whole_rows;
    m_sheet->BeginBatch();
    for (int row = top; row <= bottom; ++row) {
        // The test runs over all the table's columns, not just left to right. Without a selection
        // it is false, so the cursor's cell is emptied and its row stays.
        bool whole = selected && columns > 0;
        for (int column = 0; whole && column < columns; ++column)
            whole = m_sheet->IsInSelection(row, column);
        if (whole) {
            // Deleting here would shift the rows still to be visited, so whole rows are only
            // noted.
            whole_rows.push_back(row);
            continue;
        }
        for (int column = left; column <= right; ++column)
            if (!selected || m_sheet->IsInSelection(row, column))
                m_sheet->SetCellValue(row, column, wxString());
    }
    // From the last row up, so that the noted numbers stay right: with rows 1 and 3, deleting 3
    // first leaves row 1 in its place.
    for (auto row = whole_rows.rbegin(); row != whole_rows.rend(); ++row)
        m_sheet->DeleteRows(*row, 1);
    m_sheet->EndBatch();
}
