/*
 * Builds the macro editing page and connects its lists, buttons and step pages to the edit model
 * m_editor. SetDialogParameters hands the document's macros to the model, the handlers change them
 * there, and GetDialogParameters writes the list back to the document. A step travels from the
 * model into the page of its kind through LoadMacroObject and back through SaveMacroObject. The
 * page may also show a scratch step that belongs to no macro yet; m_page_shows_current_step tells
 * the two cases apart and guards the implicit saves. Combo box entries, step lines and categories
 * are all addressed by index, so the controls must keep the order of the data behind them.
 */
#include "CMacroSetupDialog.h"

#include "CMacroActionPanel.h"
#include "CMacroApplicationPanel.h"
#include "CMacroColorPanel.h"
#include "CMacroDoutPanel.h"
#include "CMacroGeneralPanel.h"
#include "CMacroImagePanel.h"
#include "CMacroLoopPanel.h"
#include "CMacroMessagePanel.h"
#include "CMacroSheetPanel.h"
#include "CMacroTextPanel.h"
#include "CMacroVariablePanel.h"
#include "CMacroWaitPanel.h"
#include "CPlxDocument.h"
#include "CQuestionBoxAnswer.h"
#include "CTextEntryQuestion.h"
#include "CmacroStimulatorPanel.h"
#include "MacroControlRow.h"
#include "cmacroconditionalpanel.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "pictures/add_16.xpm"
#include "pictures/arrow_down.xpm"
#include "pictures/arrow_up.xpm"
#include "pictures/check_16.xpm"
#include "pictures/delete_16.xpm"

namespace {

// Serves both as the sash limit and as the lower bound of the first split: a left pane with a best
// width of 140 starts at 175, one with 260 starts at 260.
constexpr int MINIMUM_PANE = 175;
constexpr int CATEGORY_LIST_HEIGHT = 275;
constexpr int KIND_COLOR = CMacroObject::KIND_COLOR;
constexpr int KIND_MEDIA = CMacroObject::KIND_MEDIA;

// Guards each use of a step kind as an index into the pages or the category list. A list without a
// selection gives wxNOT_FOUND (-1), which fails here.
bool IsCategory(int category)
{
    return category >= 0 && category < CMacroSetupDialog::CATEGORY_COUNT;
}

wxButton* PictureButton(wxWindow* parent, wxWindowID id, const wxString& label, const char* const* picture)
{
    auto* button = new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    button->SetBitmap(wxBitmap(picture), wxLEFT);
    return button;
}

wxButton* FitButton(wxWindow* parent, wxWindowID id, const wxString& label)
{
    return new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CMacroSetupDialog, CZvoPanel);

CMacroSetupDialog::CMacroSetupDialog() = default;

// Only remembers the document. The macros appear when SetDialogParameters is called.
CMacroSetupDialog::CMacroSetupDialog(wxWindow* parent, CPlxDocument* document, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style)
    : m_document(document)
{
    Create(parent, id, pos, size, style);
}

bool CMacroSetupDialog::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The page's buttons and lists must not reach the preferences dialog.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!CreatePanel(parent, id, pos, size, style))
        return false;
    Centre(wxBOTH);
    return true;
}

// The order matters: both panes must exist before the split, and every control before BindHandlers
// and the enabling calls, which use the member pointers. The page starts with nothing to edit, so
// all buttons that need a macro or a step are off and no step page is visible.
void CMacroSetupDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    CreateTopRow(column);
    CreateFileRow(column);
    m_splitter = new wxSplitterWindow(this, ID_SPLITTER, wxDefaultPosition, wxSize(100, 100),
                                      wxSP_3DBORDER | wxSP_3DSASH | wxNO_BORDER, wxT("splitter"));
    m_splitter->SetMinimumPaneSize(MINIMUM_PANE);
    CreateLeftPane();
    CreateRightPane();
    // The step list as wide as its title row needs; the pages take the rest, also when the
    // window grows.
    m_splitter->SplitVertically(m_left_panel, m_right_panel, std::max(MINIMUM_PANE, m_left_panel->GetBestSize().x));
    column->Add(m_splitter, 1, wxEXPAND | wxALL, 5);
    BindHandlers();
    EnableStepButtons(false, false);
    m_rename_button->Disable();
    m_delete_button->Disable();
    m_export_button->Disable();
    HideAllPanelsExcept(-1);
}

void CMacroSetupDialog::CreateTopRow(wxBoxSizer* column)
{
    auto* label = new wxStaticText(this, wxID_STATIC, _("Current Macro:"));
    m_macro_combo = new wxComboBox(this, ID_MACRO_COMBO, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                                   wxCB_DROPDOWN);
    m_new_button = FitButton(this, ID_NEW, _("New"));
    m_rename_button = FitButton(this, ID_RENAME, _("Rename"));
    m_delete_button = FitButton(this, ID_DELETE, _("Delete"));
    m_import_button = FitButton(this, ID_IMPORT, _("Import"));
    m_export_button = FitButton(this, ID_EXPORT, _("Export"));
    wxBoxSizer* row = macro_layout::AddRow(
        column, wxEXPAND | wxALL, 5,
        {label, m_macro_combo, m_new_button, m_rename_button, m_delete_button, m_import_button, m_export_button});
    // The stretching spacer takes the spare width of the row, which keeps the buttons next to the
    // combo box when the window grows.
    row->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CMacroSetupDialog::CreateFileRow(wxBoxSizer* column)
{
    m_manage_media_button = new wxButton(this, ID_MANAGE_MEDIA, _("Manage Media"));
    m_import_sheet_button = new wxButton(this, ID_IMPORT_SHEET, _("Import Sheet"));
    m_delete_sheet_button = new wxButton(this, ID_DELETE_SHEET, _("Delete Sheet"));
    m_import_stim_button = new wxButton(this, ID_IMPORT_STIM, _("Import Stim Files"));
    m_delete_stim_button = new wxButton(this, ID_DELETE_STIM, _("Delete Stim Files"));
    macro_layout::AddRow(column, wxALIGN_LEFT | wxALL, 5,
                         {m_manage_media_button, m_import_sheet_button, m_delete_sheet_button, m_import_stim_button,
                          m_delete_stim_button});
}

void CMacroSetupDialog::CreateLeftPane()
{
    // The pane is a child of the splitter and not of the dialog, because a splitter window manages
    // only its own children.
    m_left_panel =
        new wxPanel(m_splitter, ID_LEFT_PANEL, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_left_panel->SetSizer(column);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxEXPAND | wxALL, 5);
    m_macro_name_label = new wxStaticText(m_left_panel, ID_MACRO_NAME, _("Macro Name"));
    row->Add(m_macro_name_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Takes up the free width, so that the name stays at the left edge and Up and Down at the
    // right one.
    row->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_up_button = PictureButton(m_left_panel, ID_UP, _("Up"), arrow_up_xpm);
    m_down_button = PictureButton(m_left_panel, ID_DOWN, _("Down"), arrow_down_xpm);
    row->Add(m_up_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(m_down_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_step_list =
        new wxListBox(m_left_panel, ID_STEP_LIST, wxDefaultPosition, wxSize(200, -1), 0, nullptr, wxLB_SINGLE);
    column->Add(m_step_list, 1, wxEXPAND | wxALL, 5);
}

void CMacroSetupDialog::CreateRightPane()
{
    m_right_panel =
        new wxPanel(m_splitter, ID_RIGHT_PANEL, wxDefaultPosition, wxSize(200, -1), wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_right_panel->SetSizer(column);
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    column->Add(upper, 0, wxEXPAND | wxALL, 5);

    auto* categories = new wxBoxSizer(wxVERTICAL);
    upper->Add(categories, 0, wxALIGN_TOP | wxALL, 5);
    categories->Add(new wxStaticText(m_right_panel, wxID_STATIC, _("Operations")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL,
                    2);
    // The index of an entry is used directly as the step kind: OnOpListboxSelected passes it to
    // the model and LoadCurrentMacroObject selects by m_kind. The strings must therefore stay in
    // the order of the kinds and must not be sorted.
    m_category_list = new wxListBox(m_right_panel, ID_CATEGORY_LIST, wxDefaultPosition,
                                    wxSize(-1, CATEGORY_LIST_HEIGHT), CMacroObject::m_macro_Categories, wxLB_SINGLE);
    categories->Add(m_category_list, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    // CreatePages adds to this sizer, so it has to be created first. The mark row and the step
    // buttons are added afterwards and so sit below whichever page is visible.
    m_page_sizer = new wxBoxSizer(wxVERTICAL);
    upper->Add(m_page_sizer, 1, wxEXPAND | wxALL, 5);
    CreatePages(m_right_panel);

    auto* mark_row = new wxBoxSizer(wxHORIZONTAL);
    m_page_sizer->Add(mark_row, 0, wxEXPAND | wxALL, 5);
    m_add_mark_check = new wxCheckBox(m_right_panel, ID_ADD_MARK, _("Add Mark to Record"));
    m_add_mark_check->SetValue(false);
    mark_row->Add(m_add_mark_check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_mark_text = new wxTextCtrl(m_right_panel, ID_MARK_TEXT, wxEmptyString);
    mark_row->Add(m_mark_text, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_update_button = PictureButton(m_right_panel, ID_UPDATE, _("Update"), check_16_xpm);
    m_remove_button = PictureButton(m_right_panel, ID_REMOVE, _("Remove"), delete_16_xpm);
    m_add_button = PictureButton(m_right_panel, ID_ADD, _("Add"), add_16_xpm);
    macro_layout::AddRow(m_page_sizer, wxEXPAND | wxALL, 5, {m_update_button, m_remove_button, m_add_button});

    m_help_window = new wxHtmlWindow(m_right_panel, ID_HELP_WINDOW, wxDefaultPosition, wxSize(200, 150),
                                     wxHW_SCROLLBAR_AUTO | wxSUNKEN_BORDER, wxT("htmlWindow"));
    column->Add(m_help_window, 1, wxEXPAND | wxALL, 5);
}

// One page per category, in the order the page sizer stacks them.
void CMacroSetupDialog::CreatePages(wxWindow* parent)
{
    const wxPoint at = wxDefaultPosition;
    const wxSize extent = wxDefaultSize;
    const long style = wxTAB_TRAVERSAL;
    m_wait_page = new CMacroWaitPanel(parent, 10011, at, extent, style);
    m_general_page = new CMacroGeneralPanel(parent, 10015, at, extent, style);
    m_stimulator_page = new CmacroStimulatorPanel(parent, 10019, at, extent, style);
    m_dout_page = new CMacroDoutPanel(parent, 10024, at, extent, style);
    m_text_page = new CMacroTextPanel(parent, 10007, at, extent, style);
    m_image_page = new CMacroImagePanel(parent, 10047, at, extent, style);
    m_sheet_page = new CMacroSheetPanel(parent, 10052, at, extent, style);
    m_loop_page = new CMacroLoopPanel(parent, 10055, at, extent, style);
    m_color_page = new CMacroColorPanel(parent, 10058, at, extent, style);
    m_variable_page = new CMacroVariablePanel(parent, 10062, at, extent, style);
    m_conditional_page = new cmacroconditionalpanel(parent, 10100, at, extent, style);
    m_message_page = new CMacroMessagePanel(parent, 10078, at, extent, style);
    m_application_page = new CMacroApplicationPanel(parent, 10100, at, extent, style);
    m_keyboard_page = new CMacroActionPanel(parent, 10110, at, extent, style);
    // All pages share one sizer. A sizer gives hidden windows no space, so the single visible page
    // always appears at the same place, whatever its position in this array.
    CMacroStepPage* const stacked[] = {m_wait_page,        m_general_page,  m_stimulator_page,  m_dout_page,
                                       m_text_page,        m_image_page,    m_sheet_page,       m_loop_page,
                                       m_color_page,       m_variable_page, m_conditional_page, m_message_page,
                                       m_application_page, m_keyboard_page};
    for (CMacroStepPage* page : stacked)
        m_page_sizer->Add(page, 0, wxEXPAND | wxALL, 5);
    // This order is the one of the step kinds, not the stacking order, since PageOf indexes it by
    // kind. Index 0 is the general page and index 1 the wait page, although the wait page is
    // stacked first. A new kind needs its page at the matching index here, or its steps would be
    // loaded into and saved from another page.
    m_pages = {m_general_page, m_wait_page,        m_stimulator_page,  m_dout_page,    m_text_page,
               m_color_page,   m_image_page,       m_sheet_page,       m_loop_page,    m_variable_page,
               m_message_page, m_conditional_page, m_application_page, m_keyboard_page};
}

void CMacroSetupDialog::BindHandlers()
{
    m_category_list->Bind(wxEVT_LISTBOX, &CMacroSetupDialog::OnOpListboxSelected, this);
    m_macro_combo->Bind(wxEVT_COMBOBOX, &CMacroSetupDialog::OnMacroCurComboboxSelected, this);
    m_step_list->Bind(wxEVT_LISTBOX, &CMacroSetupDialog::OnMacroListboxSelected, this);
    const std::pair<wxButton*, void (CMacroSetupDialog::*)(wxCommandEvent&)> buttons[] = {
        {m_rename_button, &CMacroSetupDialog::OnMacroRenameButtonClick},
        {m_new_button, &CMacroSetupDialog::OnMacroNewButtonClick},
        {m_delete_button, &CMacroSetupDialog::OnMacroDeleteButtonClick},
        {m_add_button, &CMacroSetupDialog::OnAddStateButtonClick},
        {m_update_button, &CMacroSetupDialog::OnSaveStateButtonClick},
        {m_remove_button, &CMacroSetupDialog::OnDeleteStateButtonClick},
        {m_up_button, &CMacroSetupDialog::OnUpButtonClick},
        {m_down_button, &CMacroSetupDialog::OnDownButtonClick},
        {m_export_button, &CMacroSetupDialog::OnMacroExportButtonClick},
        {m_import_button, &CMacroSetupDialog::OnMacroImportButtonClick},
        {m_import_sheet_button, &CMacroSetupDialog::OnImportSheetButtonClick},
        {m_delete_sheet_button, &CMacroSetupDialog::OnDeleteSheetButtonClick},
        {m_import_stim_button, &CMacroSetupDialog::OnImportStimFileButtonClick},
        {m_delete_stim_button, &CMacroSetupDialog::OnDeleteStimFileButtonClick},
        {m_manage_media_button, &CMacroSetupDialog::OnManageFilesButtonClick},
    };
    for (const auto& button : buttons)
        button.first->Bind(wxEVT_BUTTON, button.second, this);
}

// Gives nullptr for a kind outside the category range, so callers test the result. A step of such
// a kind can still be listed and keeps its mark fields, but it has no page.
CMacroStepPage* CMacroSetupDialog::PageOf(int category) const
{
    return IsCategory(category) ? m_pages[static_cast<size_t>(category)] : nullptr;
}

// Skips the reload when the entry is already displayed, because SetPage would parse the text again
// and scroll back to the top. A negative entry empties the window. Any other value is used as an
// index without an upper check, so it must be a valid help entry.
void CMacroSetupDialog::ShowHelp(int entry)
{
    if (entry == m_shown_help)
        return;
    m_shown_help = entry;
    m_help_window->SetPage(entry >= 0 ? CMacroObject::m_macro_help[static_cast<size_t>(entry)] : wxString());
}

// Three combinations are in use: both off at the start, both on when a step of the macro is
// loaded, and only Add on when a category was picked for a new step.
void CMacroSetupDialog::EnableStepButtons(bool update_and_remove, bool add)
{
    m_update_button->Enable(update_and_remove);
    m_remove_button->Enable(update_and_remove);
    m_add_button->Enable(add);
}

// ---- The macro list.

void CMacroSetupDialog::SetDialogParameters(CPlxDocument* document)
{
    if (!document)
        return;
    m_document = document;
    m_editor.SetMacros(document->DataModule().GetMacroVector());
    document->GetlistofMediaFiles();
    const CMacroFileNames& files = document->DataModule().GetMacroFileNames();
    // The pages get the file and stimulator names before UpdateMacroList, which goes on to fill
    // one of them from the first step.
    for (CMacroStepPage* page : m_pages)
        page->SetDocumentLists(files, document->DataModule().GetAcquisitionSettings().m_stimulator_names);
    m_delete_sheet_button->Enable(!files.m_sheet_name_vector.empty());
    m_delete_stim_button->Enable(!files.m_stim_filename_vector.empty());
    UpdateMacroList();
}

// Stores the visible step first, so that edits made without pressing Update reach the document
// too. With a null document the edits still go into the working list.
void CMacroSetupDialog::GetDialogParameters(CPlxDocument* document)
{
    SaveCurrentMacroObject();
    if (document)
        document->DataModule().SetMacroVector(m_macros);
}

// Refills the combo box and shows the first step of the current macro. Without macros the whole
// splitter is disabled and nothing is loaded.
void CMacroSetupDialog::UpdateMacroList()
{
    m_macro_combo->Clear();
    if (!m_editor.HasMacros()) {
        m_splitter->Disable();
        return;
    }
    for (const CMacroSequence& macro : m_macros)
        m_macro_combo->Append(macro.m_name);
    m_splitter->Enable();
    // The remembered index may come from a longer list, so it is brought into range before the
    // combo box uses it.
    m_editor.ClampCurrentMacro();
    m_macro_combo->SetSelection(m_editor.m_current_macro);
    LoadCurrentMacro(0);
}

// More than a test: it also sets the splitter and the macro buttons to match whether there are
// macros, and puts the general help back. Callers that go on to load a step replace that help with
// the category's. A false result means there is no macro to work on.
bool CMacroSetupDialog::CheckMacro()
{
    const bool any = m_editor.HasMacros();
    m_splitter->Enable(any);
    m_rename_button->Enable(any);
    m_delete_button->Enable(any);
    m_export_button->Enable(any);
    if (!any)
        return false;
    ShowHelp(GENERAL_HELP);
    return m_editor.ClampCurrentMacro();
}

void CMacroSetupDialog::SetMacroListBox()
{
    CMacroSequence* macro = m_editor.CurrentMacro();
    // Frozen while the lines are replaced, so the list does not flicker. Each path must reach
    // Thaw, so do not return in between.
    m_step_list->Freeze();
    if (macro)
        m_step_list->Set(CMacroEditModel::StepLines(*macro, StimulatorNames()));
    else
        m_step_list->Clear();
    // Replacing the lines drops the selection, so it is restored from the model. Setting it from
    // code sends no list box event, hence the step page is not reloaded by this.
    const int step = m_editor.m_current_step;
    // Only a line that exists: a shorter list than the last one may not reach the step.
    if (step >= 0 && step < static_cast<int>(m_step_list->GetCount()))
        m_step_list->SetSelection(step);
    m_step_list->Thaw();
}

void CMacroSetupDialog::HideAllPanelsExcept(int category)
{
    for (CMacroStepPage* page : m_pages)
        page->Hide();
    // Color and media steps offer no mark, so its two controls disappear with them.
    const bool marks = category != KIND_COLOR && category != KIND_MEDIA;
    m_add_mark_check->Show(marks);
    m_mark_text->Show(marks);
    if (CMacroStepPage* page = PageOf(category))
        page->Show();
    // The help follows m_shown_category and not the argument, so a caller that shows a page has to
    // set that member first, as LoadMacroObject does.
    ShowHelp(IsCategory(m_shown_category) ? m_shown_category : GENERAL_HELP);
    // Showing and hiding windows does not move the others. Without this the new page would not get
    // its place in the sizer.
    m_right_panel->Layout();
}

// ---- One step and its page.

void CMacroSetupDialog::LoadMacroObject(CMacroObject* step)
{
    m_shown_category = step->m_kind;
    HideAllPanelsExcept(m_shown_category);
    if (CMacroStepPage* page = PageOf(m_shown_category))
        page->LoadMacroObject(step);
    m_add_mark_check->SetValue(step->m_add_mark != 0);
    // ChangeValue sends no text event, in contrast to SetValue, so filling the field does not look
    // like typing.
    m_mark_text->ChangeValue(step->m_mark_text);
}

// Reads the page that belongs to the step's own kind, which need not be the visible one. The
// caller must make sure that this page was filled from the same step, otherwise the step takes
// over foreign values.
void CMacroSetupDialog::SaveMacroObject(CMacroObject* step)
{
    m_shown_category = step->m_kind;
    if (CMacroStepPage* page = PageOf(m_shown_category))
        page->SaveMacroObject(step);
    // Also done for kinds whose mark controls are hidden. Those controls still hold what
    // LoadMacroObject put there, so the step's values come back unchanged.
    step->m_add_mark = m_add_mark_check->GetValue() ? 1 : 0;
    step->m_mark_text = m_mark_text->GetValue();
}

void CMacroSetupDialog::LoadCurrentMacroObject()
{
    // Cleared before anything can fail: after an early return the page still shows something else,
    // and an implicit save must not write that into the current step.
    m_page_shows_current_step = false;
    if (!CheckMacro())
        return;
    CMacroObject* step = m_editor.CurrentStep();
    if (!step)
        return;
    LoadMacroObject(step);
    // Add stays available while an existing step is shown, and it saves the page into the scratch
    // step by that step's kind. The copy gives the scratch step the right kind, so Add makes a new
    // step from the visible fields and leaves the shown one alone.
    m_editor.m_scratch_step = *step;
    if (IsCategory(step->m_kind))
        m_category_list->SetSelection(step->m_kind);
    else
        m_category_list->SetSelection(wxNOT_FOUND);
    EnableStepButtons(true, true);
    m_page_shows_current_step = true;
}

// The implicit save used before the macro list changes or is handed out. It does nothing while the
// page shows a scratch step. The list is rebuilt because the line of a step may depend on the
// fields just stored.
void CMacroSetupDialog::SaveCurrentMacroObject()
{
    if (!CheckMacro() || !m_page_shows_current_step)
        return;
    if (CMacroObject* step = m_editor.CurrentStep()) {
        SaveMacroObject(step);
        SetMacroListBox();
    }
}

void CMacroSetupDialog::SaveCurrentMacro()
{
    if (CheckMacro())
        SaveCurrentMacroObject();
}

// Shows a macro and one of its steps. It does not store the page first, so callers that want to
// keep pending edits save before calling.
void CMacroSetupDialog::LoadCurrentMacro(int step)
{
    if (!CheckMacro())
        return;
    m_macro_name_label->SetLabel(m_editor.CurrentMacro()->m_name);
    SetMacroListBox();
    // Set after the list was rebuilt, which therefore still selected the previous step number. The
    // selection below corrects that.
    m_editor.m_current_step = step;
    // An empty macro has no step to load. Clearing the flag keeps the fields of the step shown
    // before from being saved anywhere.
    if (m_editor.StepCount() == 0) {
        m_page_shows_current_step = false;
        ShowHelp(GENERAL_HELP);
        return;
    }
    // The step may be -1 or past the end, and SetSelection accepts only lines that exist.
    if (step >= 0 && step < static_cast<int>(m_step_list->GetCount()))
        m_step_list->SetSelection(step);
    LoadCurrentMacroObject();
}

// ---- Handlers of the macro list.

void CMacroSetupDialog::OnMacroCurComboboxSelected(wxCommandEvent&)
{
    m_editor.m_current_macro = m_macro_combo->GetSelection();
    m_editor.m_current_step = -1;
    LoadCurrentMacro(0);
}

void CMacroSetupDialog::OnMacroListboxSelected(wxCommandEvent&)
{
    // The page is refilled from the chosen step without being stored, so edits to the former step
    // stay only if Update was pressed.
    m_editor.m_current_step = m_step_list->GetSelection();
    LoadCurrentMacroObject();
}

void CMacroSetupDialog::OnMacroNewButtonClick(wxCommandEvent&)
{
    NewMacro();
}

// Returns false when the name question is cancelled, and then no macro is added. Handlers that
// need a macro use this result to stop.
bool CMacroSetupDialog::NewMacro()
{
    // Must happen before AddMacro changes the current macro, since the save goes to whichever step
    // is current.
    if (m_editor.HasMacros())
        SaveCurrentMacroObject();
    wxString name = _("Macro");
    if (!CTextEntryQuestion::Ask(this, _("Name of Macro"), _("Create New Sequence Dialog"), name))
        return false;
    m_editor.AddMacro(name);
    // Combo box entry and macro share one index, so the name is appended in step with the model
    // rather than sorted in.
    m_macro_combo->Append(name);
    m_macro_combo->SetSelection(m_editor.m_current_macro);
    LoadCurrentMacro(0);
    return true;
}

void CMacroSetupDialog::OnMacroRenameButtonClick(wxCommandEvent&)
{
    if (!m_editor.HasMacros())
        return;
    SaveCurrentMacroObject();
    // A copy, so that cancelling the question leaves the macro's name untouched.
    wxString name = m_editor.CurrentMacro()->m_name;
    if (!CTextEntryQuestion::Ask(this, _("Rename Macro"), _("Create New Sequence Dialog"), name))
        return;
    m_editor.RenameCurrentMacro(name);
    m_macro_combo->SetString(static_cast<unsigned>(m_editor.m_current_macro), name);
    m_macro_name_label->SetLabel(name);
}

void CMacroSetupDialog::OnMacroDeleteButtonClick(wxCommandEvent&)
{
    const CMacroSequence* macro = m_editor.CurrentMacro();
    if (!macro)
        return;
    const wxString question = wxString::Format(_("Delete Macro %s?"), macro->m_name);
    if (CQuestionBoxAnswer::ShowBox(question, question, true, this) != CZvoQuestionHook::Reply::Yes)
        return;
    // The index is kept for the callback below, because m_current_macro already refers to the
    // remaining macros afterwards.
    const int deleted = m_editor.DeleteCurrentMacro();
    m_macro_combo->Clear();
    for (const CMacroSequence& remaining : m_macros)
        m_macro_combo->Append(remaining.m_name);
    if (m_editor.HasMacros())
        m_macro_combo->SetSelection(m_editor.m_current_macro);
    // Called with the index the macro had before the deletion, when the model and the combo box no
    // longer contain it. Deleting macro 2 of 0 to 4 reports 2, and the former 3 and 4 are now 2
    // and 3.
    if (m_macro_deleted)
        m_macro_deleted(deleted);
    if (!m_editor.HasMacros()) {
        // Nothing is left to show: no step list of a macro that is gone.
        m_page_shows_current_step = false;
        m_step_list->Clear();
        m_macro_name_label->SetLabel(_("Macro Name"));
    }
    // Also called with no macro left: CheckMacro then disables the splitter and the macro buttons
    // and the load ends there.
    LoadCurrentMacro(0);
}

// ---- Handlers of the steps.

void CMacroSetupDialog::OnOpListboxSelected(wxCommandEvent&)
{
    // Read before NewMacro, because loading a macro can change the selection of this list.
    const int category = m_category_list->GetSelection();
    if (!m_editor.HasMacros() && !NewMacro())
        return;
    if (!CheckMacro())
        return;
    m_editor.ResetScratchStep(category);
    LoadMacroObject(&m_editor.m_scratch_step);
    // The page now holds the scratch step. If the current step is a wait step and the wait
    // category is picked, both use the same page, and an implicit save would overwrite that step
    // with the scratch values.
    m_page_shows_current_step = false;
    EnableStepButtons(false, true);
}

void CMacroSetupDialog::OnAddStateButtonClick(wxCommandEvent&)
{
    // The fields are taken first, since creating a macro below may reload the pages.
    SaveMacroObject(&m_editor.m_scratch_step);
    if (!m_editor.HasMacros() && !NewMacro())
        return;
    if (!CheckMacro() || !m_editor.AddScratchStep())
        return;
    LoadCurrentMacro(m_editor.m_current_step);
}

// Does not look at m_page_shows_current_step, but relies on the button: picking a category
// disables Update, and loading a step of the macro enables it.
void CMacroSetupDialog::OnSaveStateButtonClick(wxCommandEvent&)
{
    if (!CheckMacro())
        return;
    if (CMacroObject* step = m_editor.CurrentStep()) {
        SaveMacroObject(step);
        SetMacroListBox();
    }
}

void CMacroSetupDialog::OnDeleteStateButtonClick(wxCommandEvent&)
{
    // If the model refuses, for instance because no line is selected, the page and its edits stay
    // as they are. Otherwise the step that the model made current is loaded.
    if (!CheckMacro() || !m_editor.RemoveStep(m_step_list->GetSelection()))
        return;
    LoadCurrentMacro(m_editor.m_current_step);
}

void CMacroSetupDialog::OnUpButtonClick(wxCommandEvent&)
{
    // Only the list is rebuilt. The page keeps showing the moved step with any edits not yet
    // stored, which requires the model to let m_current_step follow the step: moving step 3 up has
    // to make 2 current.
    if (CheckMacro() && m_editor.MoveStepUp(m_step_list->GetSelection()))
        SetMacroListBox();
}

void CMacroSetupDialog::OnDownButtonClick(wxCommandEvent&)
{
    if (CheckMacro() && m_editor.MoveStepDown(m_step_list->GetSelection()))
        SetMacroListBox();
}
