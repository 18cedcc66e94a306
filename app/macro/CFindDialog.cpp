/*
 * Edits a copy of the document's find calculation, m_find_calc, in which two searches, one for
 * each cursor, run one after the other. UpdateDialogWithData takes the copy and fills the
 * controls; UpdateFindData reads the controls back into it, and GetDataFromDialog hands it to the
 * document, which is untouched until then. The Time and Mark pages are shorter forms of the same
 * two searches: CFindFormFields translates between them and the cursor boxes, and the record is
 * read from the boxes. Loading a settings file replaces the copy and goes through the same filling
 * path as the document's data. The controls must exist before data is loaded or read.
 */
#include "CFindDialog.h"

#include "CDisplayChannel.h"
#include "CFileChooser.h"
#include "CFixedChoice.h"
#include "CFormRow.h"
#include "CPlxDocument.h"
#include "CThresholdCursors.h"
#include "CZvoBaseChart.h"
#include "ZvoErrorCodes.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <map>

namespace {

// The controls of the two cursors have separate ids because the event table routes them to
// separate handlers. The two mark check boxes also have their own ids but share one handler.
// Values count up from the first entry, so an id inserted in the middle shifts the ones after it.
enum
{
    ID_FIND_MODE = 10101,
    ID_CUR1_OPTION,
    ID_CUR2_OPTION,
    ID_CUR1_CHANNEL,
    ID_CUR2_CHANNEL,
    ID_CUR1_HIGH,
    ID_CUR1_LOW,
    ID_CUR2_HIGH,
    ID_CUR2_LOW,
    ID_CUR1_CHART,
    ID_CUR2_CHART,
    ID_CUR1_MARK_CHECK,
    ID_CUR2_MARK_CHECK,
    ID_REPEAT,
    ID_REDIRECT,
    ID_EXPORT_BROWSE,
};

constexpr int CHART_HEIGHT = 150;
constexpr int FLOAT_DIGITS = 3;
// These are positions in the redirect list, so they must follow the order in which
// CreateRepeatPanel adds its targets.
constexpr int REDIRECT_JOURNAL = 0;
constexpr int REDIRECT_FILE = 1;
// No channel list entry chosen.
constexpr int NO_CHANNEL = -1;

// Written without a dot because wxFileName::SetExt and GetExt work with the bare extension.
// SettingsFilter spells the same extension out and has to change with it.
const wchar_t* const SETTINGS_EXTENSION = L"zvofind";

wxString SettingsFilter()
{
    return _("Find Settings file (*.zvofind)|*.zvofind");
}

// Values show three decimals, so the step of 0.001 used for offsets and thresholds is the smallest
// change that can be seen. The step governs the arrows only; other values within the range can be
// typed.
wxSpinCtrlDouble* FloatSpin(wxWindow* parent, int id, double min, double max, double step)
{
    auto* spin = new wxSpinCtrlDouble(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, min,
                                      max, 0, step);
    spin->SetDigits(FLOAT_DIGITS);
    return spin;
}

wxChoice* UnitChoice(wxWindow* parent)
{
    return CFixedChoice::Make(parent, wxID_ANY, {_("seconds"), _("minutes"), _("hours")},
                              CFindFormFields::UNIT_SECONDS);
}

// The test for an empty array matters for the channel lists, which are created without items:
// items[0] would then be read out of range.
wxComboBox* ReadOnlyList(wxWindow* parent, int id, const wxArrayString& items)
{
    return new wxComboBox(parent, id, items.empty() ? wxString() : items[0], wxDefaultPosition, wxDefaultSize, items,
                          wxCB_READONLY);
}

// The position of a label is the option number kept in the record and passed to
// CFindFormFields::FieldsOf, so the order is part of the stored data; "Next Max", for instance, is
// entry 5. Only entry 0 depends on the cursor: the second search starts when Cursor1 has already
// moved, so it offers the new position.
wxArrayString OptionLabels(int k)
{
    wxArrayString options;
    options.Add(k == 0 ? _("Old Cursor1") : _("New Cursor1"));
    options.Add(_("Old Cursor2"));
    options.Add(_("Block Start"));
    options.Add(_("Block End"));
    options.Add(_("Mark"));
    options.Add(_("Next Max"));
    options.Add(_("Prev Max"));
    options.Add(_("Next Min"));
    options.Add(_("Prev Min"));
    options.Add(_("Next Pos. Threshold"));
    options.Add(_("Next Neg. Threshold"));
    options.Add(_("Prev. Pos. Threshold"));
    options.Add(_("Prev. Neg. Threshold"));
    return options;
}

// A list selection within the list, else the first entry (none in an empty list).
void SelectOrFirst(wxComboBox* list, int index)
{
    // A negative index, such as wxNOT_FOUND, fails the first test as well. With the 13 options,
    // entries 0 to 12, a stored 13 selects entry 0.
    if (index >= 0 && index < static_cast<int>(list->GetCount()))
        list->SetSelection(index);
    else if (!list->IsListEmpty())
        list->SetSelection(0);
}

// Gives wxNOT_FOUND, which is -1, when nothing is selected, so callers that need a valid position
// must check or limit it.
int ComboIndex(const wxComboBox* list)
{
    return list->GetSelection();
}

// The record's fields of one cursor search.
struct CursorRecord
{
    // The members are references into a CFindCalculation. Assigning to one changes the calculation
    // itself, even through a const CursorRecord, and a record must not outlive the calculation it
    // was made from.
    int32_t& channel;
    float& high;
    float& low;
    float& offset;
    int32_t& option;
    wxString& mark;
    bool& mark_at_cursor;
    wxString& mark_at_cursor_text;
};

// The initializers follow the member order of CursorRecord. The high and low members have the same
// type, so exchanging them would still compile. Any k other than 0 gives the second cursor.
CursorRecord RecordOf(CFindCalculation& find, int k)
{
    if (k == 0)
        return {find.m_find_cur1_ch,     find.m_find_cur1_high, find.m_find_cur1_low, find.m_find_cur1_offset,
                find.m_find_cur1_option, find.m_find_cur1_mark, find.m_mark_cur1,     find.m_mark_cur1_text};
    return {find.m_find_cur2_ch,     find.m_find_cur2_high, find.m_find_cur2_low, find.m_find_cur2_offset,
            find.m_find_cur2_option, find.m_find_cur2_mark, find.m_mark_cur2,     find.m_mark_cur2_text};
}

} // namespace

// The macro lets wxWidgets create the dialog by class name, which requires the default
// constructor; such an object becomes a window only through Create.
wxIMPLEMENT_DYNAMIC_CLASS(CFindDialog, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CFindDialog, CZvoDialog)
    EVT_CHOICE(ID_FIND_MODE, CFindDialog::OnFindModeChoiceSelected)
    EVT_COMBOBOX(ID_CUR1_OPTION, CFindDialog::OnFindCur1OptionComboboxSelected)
    EVT_COMBOBOX(ID_CUR2_OPTION, CFindDialog::OnFindCur2OptionComboboxSelected)
    EVT_COMBOBOX(ID_CUR1_CHANNEL, CFindDialog::OnFindCur1ChComboboxSelected)
    EVT_COMBOBOX(ID_CUR2_CHANNEL, CFindDialog::OnFindCur2ChComboboxSelected)
    EVT_SPINCTRLDOUBLE(ID_CUR1_HIGH, CFindDialog::OnCur1SpinctrlUpdated)
    EVT_SPINCTRLDOUBLE(ID_CUR1_LOW, CFindDialog::OnCur1SpinctrlUpdated)
    EVT_SPINCTRLDOUBLE(ID_CUR2_HIGH, CFindDialog::OnCur2SpinctrlUpdated)
    EVT_SPINCTRLDOUBLE(ID_CUR2_LOW, CFindDialog::OnCur2SpinctrlUpdated)
    EVT_COMMAND(ID_CUR1_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CFindDialog::OnCur1GraphthresholdChange)
    EVT_COMMAND(ID_CUR2_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CFindDialog::OnCur2GraphthresholdChange)
    EVT_CHECKBOX(ID_CUR1_MARK_CHECK, CFindDialog::OnMarkCurCheckboxClick)
    EVT_CHECKBOX(ID_CUR2_MARK_CHECK, CFindDialog::OnMarkCurCheckboxClick)
    EVT_COMBOBOX(ID_REPEAT, CFindDialog::OnFindRepeatComboboxSelected)
    EVT_COMBOBOX(ID_REDIRECT, CFindDialog::OnRedirectComboboxSelected)
    EVT_BUTTON(ID_EXPORT_BROWSE, CFindDialog::OnExportFileButtonClick)
    EVT_BUTTON(wxID_SAVE, CFindDialog::OnSaveClick)
    EVT_BUTTON(wxID_OPEN, CFindDialog::OnOpenClick)
wxEND_EVENT_TABLE()
    // clang-format on

    CFindDialog::CFindDialog() = default;

CFindDialog::CFindDialog(wxWindow* parent, CPlxDocument* document, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, document, id, caption, pos, size, style);
}

// Keeps the document pointer before the window is built but loads no find data; that is the work
// of UpdateDialogWithData, which may also set another document.
bool CFindDialog::Create(wxWindow* parent, CPlxDocument* document, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style)
{
    m_document = document;
    return CreateDialog(parent, id, caption, pos, size, style);
}

// ---- Controls.

void CFindDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    CFormRow mode_row(this, column, wxALL);
    mode_row.AddLabel(_("Find Mode:"));
    m_find_mode =
        CFixedChoice::Make(this, ID_FIND_MODE, {_("Time"), _("Mark"), _("Advanced")}, CFindFormFields::MODE_TIME);
    mode_row.Add(m_find_mode);
    // The pages of all modes go into the same column, one below the other.
    // UpdateDialogItemsDisplayed later shows those of the current mode and hides the rest.
    CreateModePages(column);
    // From here on k is 0 for Cursor1 and 1 for Cursor2, the same index that m_cursor and RecordOf
    // use.
    for (int k = 0; k < 2; ++k)
        CreateCursorBox(column, k);
    CreateRepeatPanel(column);
    CreateButtonRow(column);
}

void CFindDialog::CreateModePages(wxSizer* column)
{
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    // The page has a panel of its own, so that a single Show call covers everything on it.
    m_time_panel = new wxPanel(this);
    column->Add(m_time_panel, 0, wxEXPAND | wxALL, 5);
    auto* time_grid = new wxFlexGridSizer(3, 0, 0);
    m_time_panel->SetSizer(time_grid);
    time_grid->Add(new wxStaticText(m_time_panel, wxID_STATIC, _("Select")), 0, cell, 5);
    m_select = FloatSpin(m_time_panel, wxID_ANY, 0, 10000, 1);
    time_grid->Add(m_select, 0, cell, 5);
    m_select_unit = UnitChoice(m_time_panel);
    time_grid->Add(m_select_unit, 0, cell, 5);
    time_grid->Add(new wxStaticText(m_time_panel, wxID_STATIC, _("Every")), 0, cell, 5);
    m_every = FloatSpin(m_time_panel, wxID_ANY, 0, 10000, 1);
    time_grid->Add(m_every, 0, cell, 5);
    m_every_unit = UnitChoice(m_time_panel);
    time_grid->Add(m_every_unit, 0, cell, 5);

    m_mark_panel = new wxPanel(this);
    column->Add(m_mark_panel, 0, wxEXPAND | wxALL, 5);
    auto* mark_grid = new wxFlexGridSizer(3, 0, 0);
    m_mark_panel->SetSizer(mark_grid);
    mark_grid->Add(new wxStaticText(m_mark_panel, wxID_STATIC, _("Find Mark Containing")), 0, cell, 5);
    m_find_mark_text = new wxTextCtrl(m_mark_panel, wxID_ANY);
    mark_grid->Add(m_find_mark_text, 0, cell, 5);
    // Fills the third cell of the first row. Without it the "Selection start" label would move up
    // into that cell and every later field would sit one column off.
    mark_grid->AddSpacer(0);
    mark_grid->Add(new wxStaticText(m_mark_panel, wxID_STATIC, _("Selection start")), 0, cell, 5);
    m_selection_start = FloatSpin(m_mark_panel, wxID_ANY, 0, 10000, 1);
    mark_grid->Add(m_selection_start, 0, cell, 5);
    mark_grid->Add(new wxStaticText(m_mark_panel, wxID_STATIC, _("seconds before Mark")), 0, cell, 5);
    mark_grid->Add(new wxStaticText(m_mark_panel, wxID_STATIC, _("Selection end")), 0, cell, 5);
    m_selection_end = FloatSpin(m_mark_panel, wxID_ANY, 0, 10000, 1);
    mark_grid->Add(m_selection_end, 0, cell, 5);
    mark_grid->Add(new wxStaticText(m_mark_panel, wxID_STATIC, _("seconds after Mark")), 0, cell, 5);
}

void CFindDialog::CreateCursorBox(wxSizer* column, int k)
{
    Cursor& c = m_cursor[k];
    const wxString title = k == 0 ? _("First set Cursor1 ")
                                  : _("Move Cursor2 to new Cursor1 position and then find new Cursor 2 position");
    c.box = new wxStaticBoxSizer(wxVERTICAL, this, title);
    // The box sizer is a direct item of the dialog's sizer, which is how
    // UpdateDialogItemsDisplayed finds it to show or hide it.
    column->Add(c.box, 0, wxEXPAND | wxALL, 5);
    c.panel = new wxPanel(c.box->GetStaticBox());
    c.box->Add(c.panel, 0, wxEXPAND);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    c.panel->SetSizer(rows);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* position = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(position, 0, wxEXPAND);
    position->Add(
        new wxStaticText(c.panel, wxID_STATIC, k == 0 ? _("New Cursor1 Position :") : _("New Cursor2 Position :")), 0,
        cell, 5);
    c.option = ReadOnlyList(c.panel, k == 0 ? ID_CUR1_OPTION : ID_CUR2_OPTION, OptionLabels(k));
    position->Add(c.option, 0, cell, 5);
    position->Add(new wxStaticText(c.panel, wxID_STATIC, wxT("+")), 0, cell, 5);
    // The offset may be negative, so -0.5 puts the cursor half a second before the position the
    // option finds.
    c.offset = FloatSpin(c.panel, wxID_ANY, -100000, 100000, 0.001);
    position->Add(c.offset, 0, cell, 5);
    position->Add(new wxStaticText(c.panel, wxID_STATIC, _("sec")), 0, cell, 5);

    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(fields, 0, wxEXPAND);
    c.channel_label = new wxStaticText(c.panel, wxID_STATIC, _("Channel"));
    fields->Add(c.channel_label, 0, cell, 5);
    // Starts empty; FillChannelLists gives it the channel titles when data is loaded.
    c.channel = ReadOnlyList(c.panel, k == 0 ? ID_CUR1_CHANNEL : ID_CUR2_CHANNEL, wxArrayString());
    fields->Add(c.channel, 1, cell, 5);
    c.mark_label = new wxStaticText(c.panel, wxID_STATIC, _("Mark"));
    fields->Add(c.mark_label, 0, cell, 5);
    c.mark = new wxTextCtrl(c.panel, wxID_ANY);
    fields->Add(c.mark, 1, cell, 5);
    c.high_label = new wxStaticText(c.panel, wxID_STATIC, _("Threshold High Value"));
    fields->Add(c.high_label, 0, cell, 5);
    // The limits 0 and 100 hold only until LoadChannel replaces them with the value range of the
    // chosen channel. The same goes for the low threshold.
    c.high = FloatSpin(c.panel, k == 0 ? ID_CUR1_HIGH : ID_CUR2_HIGH, 0, 100, 0.001);
    fields->Add(c.high, 0, cell, 5);
    c.low_label = new wxStaticText(c.panel, wxID_STATIC, _("Threshold Low Value"));
    fields->Add(c.low_label, 0, cell, 5);
    c.low = FloatSpin(c.panel, k == 0 ? ID_CUR1_LOW : ID_CUR2_LOW, 0, 100, 0.001);
    fields->Add(c.low, 0, cell, 5);
    // The mark field shares a row with the channel and threshold fields, and the option decides
    // which set is seen. Hiding it here starts the box in the channel layout.
    c.mark_label->Hide();
    c.mark->Hide();

    c.chart = new CZvoBaseChart(c.panel, k == 0 ? ID_CUR1_CHART : ID_CUR2_CHART, wxDefaultPosition,
                                wxSize(-1, CHART_HEIGHT), wxBORDER_NONE);
    rows->Add(c.chart, 0, wxEXPAND | wxALL, 5);

    auto* mark_row = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(mark_row, 0, wxEXPAND);
    c.mark_at_cursor = new wxCheckBox(c.panel, k == 0 ? ID_CUR1_MARK_CHECK : ID_CUR2_MARK_CHECK,
                                      k == 0 ? _("Add mark at Cursor1 Position") : _("Add mark at Cursor2  Position"));
    mark_row->Add(c.mark_at_cursor, 0, cell, 5);
    c.mark_at_cursor_text = new wxTextCtrl(c.panel, wxID_ANY);
    mark_row->Add(c.mark_at_cursor_text, 1, cell, 5);
}

void CFindDialog::CreateRepeatPanel(wxSizer* column)
{
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    m_repeat_panel = new wxPanel(this);
    column->Add(m_repeat_panel, 0, wxEXPAND | wxALL, 5);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    m_repeat_panel->SetSizer(rows);
    auto* repeat_row = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(repeat_row, 0, wxEXPAND);
    repeat_row->Add(new wxStaticText(m_repeat_panel, wxID_STATIC, _("Repeat Until")), 0, cell, 5);
    // The position in this list is stored as m_find_repeat_mode. Entry 0, "Number", is the one
    // that uses the count, and the handlers test for that position.
    wxArrayString limits;
    limits.Add(_("Number"));
    limits.Add(_("Block Limits"));
    limits.Add(_("Document Limits"));
    m_repeat = ReadOnlyList(m_repeat_panel, ID_REPEAT, limits);
    repeat_row->Add(m_repeat, 0, cell, 5);
    m_repeat_count = new wxSpinCtrl(m_repeat_panel, wxID_ANY, wxT("1"), wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS, 0, 1000, 1);
    repeat_row->Add(m_repeat_count, 0, cell, 5);

    auto* export_row = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(export_row, 0, wxEXPAND);
    wxArrayString targets;
    targets.Add(_("Export to Journal"));
    targets.Add(_("Export to File"));
    m_redirect = ReadOnlyList(m_repeat_panel, ID_REDIRECT, targets);
    export_row->Add(m_redirect, 0, cell, 5);
    m_export_file_text = new wxTextCtrl(m_repeat_panel, wxID_ANY);
    export_row->Add(m_export_file_text, 1, cell, 5);
    export_row->Add(new wxButton(m_repeat_panel, ID_EXPORT_BROWSE, _("Browse")), 0, cell, 5);
}

void CFindDialog::CreateButtonRow(wxSizer* column)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_SAVE, _("&Save")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_OPEN, _("Load")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALL, 5);
    auto* find = new wxButton(this, wxID_OK, _("Find"));
    find->SetDefault();
    buttons->Add(find, 0, wxALL, 5);
}

// ---- The record and the controls.

void CFindDialog::UpdateDialogWithData(CPlxDocument* document)
{
    m_document = document;
    // Edits go to this copy, so closing the dialog without calling GetDataFromDialog leaves the
    // document's settings as they were.
    CFindCalculation copy(document->DataModule().GetFindCalcData());
    m_find_calc = copy;
    // The flag marks an export path that came from a settings file; a path from the document is
    // not one.
    m_export_path_loaded = false;
    UpdateDialogDataFromFindCalc();
}

// UpdateFindData must come first: m_find_calc lags behind the controls until it runs. It may also
// rewrite controls while it brings the page and the cursor boxes into line.
void CFindDialog::GetDataFromDialog(CPlxDocument* document)
{
    UpdateFindData();
    document->DataModule().SetFindCalcData(m_find_calc);
}

CFindFormFields CFindDialog::ReadForm() const
{
    CFindFormFields form;
    form.select = m_select->GetValue();
    form.select_unit = m_select_unit->GetSelection();
    form.every = m_every->GetValue();
    form.every_unit = m_every_unit->GetSelection();
    form.mark_text = m_find_mark_text->GetValue();
    form.seconds_before = m_selection_start->GetValue();
    form.seconds_after = m_selection_end->GetValue();
    return form;
}

void CFindDialog::ShowForm(const CFindFormFields& form)
{
    m_select->SetValue(form.select);
    m_select_unit->SetSelection(form.select_unit);
    m_every->SetValue(form.every);
    m_every_unit->SetSelection(form.every_unit);
    // ChangeValue, unlike SetValue on a text control, sends no text event, so filling the form
    // does not look like typing by the user.
    m_find_mark_text->ChangeValue(form.mark_text);
    m_selection_start->SetValue(form.seconds_before);
    m_selection_end->SetValue(form.seconds_after);
}

CFindCursorEntry CFindDialog::ReadCursorEntry(int k) const
{
    const Cursor& c = m_cursor[k];
    return CFindCursorEntry{ComboIndex(c.option), c.offset->GetValue(), c.mark->GetValue()};
}

void CFindDialog::ShowCursorEntry(int k, const CFindCursorEntry& entry)
{
    Cursor& c = m_cursor[k];
    SelectOrFirst(c.option, entry.option);
    c.offset->SetValue(entry.offset);
    c.mark->ChangeValue(entry.mark);
}

// Turns a list position into the channel's mapped index, the number kept in the record. The caller
// chooses through the fallback what a list without a chosen entry means.
int CFindDialog::ChosenChannel(int k, int fallback) const
{
    return m_channel_entries.MappedIndex(ComboIndex(m_cursor[k].channel), fallback);
}

// Brings page, cursor boxes and record into agreement. It reads the page under the mode still held
// in m_find_calc, so it has to run before that mode is changed.
void CFindDialog::UpdateFindData()
{
    CFindFormFields form = ReadForm();
    CFindCursorEntry cursor1 = ReadCursorEntry(0);
    CFindCursorEntry cursor2 = ReadCursorEntry(1);
    // When the mode's page defines the searches, they are written into the cursor boxes. Otherwise
    // the boxes are the source and the page is refilled from them, ready for a switch to another
    // mode.
    if (form.ToCursorSearches(m_find_calc.m_find_dialog_mode, cursor1, cursor2)) {
        ShowCursorEntry(0, cursor1);
        ShowCursorEntry(1, cursor2);
    } else {
        form.FromCursorSearches(cursor1, cursor2);
        ShowForm(form);
    }
    // Runs after the translation above because it reads the cursor boxes; before it, a search
    // entered on a short page would not reach the record.
    for (int k = 0; k < 2; ++k) {
        const Cursor& c = m_cursor[k];
        CursorRecord record = RecordOf(m_find_calc, k);
        // Passing the stored channel as the fallback keeps it when the list has no chosen entry,
        // for example when there are no channels to list.
        record.channel = ChosenChannel(k, record.channel);
        record.option = ComboIndex(c.option);
        record.offset = static_cast<float>(c.offset->GetValue());
        record.mark = c.mark->GetValue();
        record.high = static_cast<float>(c.high->GetValue());
        record.low = static_cast<float>(c.low->GetValue());
        record.mark_at_cursor = c.mark_at_cursor->GetValue();
        record.mark_at_cursor_text = c.mark_at_cursor_text->GetValue();
    }
    // Outside autofind the search is a single one: mode 0 with a count of 1, the same values
    // FillRepeat sets. The lower limit turns a missing selection, -1, into entry 0.
    m_find_calc.m_find_repeat_mode = m_is_autofind ? std::max(ComboIndex(m_repeat), 0) : 0;
    m_find_calc.m_find_repeat_count = m_is_autofind ? m_repeat_count->GetValue() : 1;
    m_find_calc.m_export_filename = m_export_path;
}

// Works in two passes over the cursors. The first gives both charts their channel and threshold
// range; the second puts in the stored options and marks, after which the option rule hides what
// they do not need. The lists are filled before either pass, because loading a channel looks up
// the selected list entry.
void CFindDialog::UpdateDialogDataFromFindCalc()
{
    FillChannelLists();
    FillRepeat();
    for (int k = 0; k < 2; ++k) {
        const CursorRecord record = RecordOf(m_find_calc, k);
        m_cursor[k].high->SetValue(record.high);
        m_cursor[k].low->SetValue(record.low);
        // Every chart gets its cursor's channel, whatever option is shown.
        m_cursor[k].option->SetSelection(CFindFormFields::OPTION_NEXT_MAX);
        ApplyOptionRule(k);
    }
    ResizeDialog();
    for (int k = 0; k < 2; ++k) {
        Cursor& c = m_cursor[k];
        const CursorRecord record = RecordOf(m_find_calc, k);
        c.offset->SetValue(record.offset);
        SelectOrFirst(c.option, record.option);
        c.mark->ChangeValue(record.mark);
        c.mark_at_cursor->SetValue(record.mark_at_cursor);
        c.mark_at_cursor_text->ChangeValue(record.mark_at_cursor_text);
        c.mark_at_cursor_text->Show(record.mark_at_cursor);
    }
    FillExportTarget();
    // The first pass left "Next Max" selected and its fields shown. With the stored options now in
    // place, the rule is applied again to show the fields that belong to them.
    ApplyOptionRule(0);
    ApplyOptionRule(1);
    const int mode = m_find_calc.m_find_dialog_mode;
    // A mode outside the known ones leaves the selection of the mode list alone, and
    // UpdateDialogItemsDisplayed then leaves the pages alone too.
    if (mode >= CFindFormFields::MODE_TIME && mode <= CFindFormFields::MODE_ADVANCED)
        m_find_mode->SetSelection(mode);
    // The pages of the stored mode show the stored search, so that "Find" without edits
    // keeps it.
    CFindFormFields form = ReadForm();
    // The form was read from the controls first, so a field that FromRecord does not set is shown
    // again with the value it had.
    form.FromRecord(m_find_calc);
    ShowForm(form);
    UpdateDialogItemsDisplayed();
}

void CFindDialog::FillChannelLists()
{
    std::map<int, wxString> titles;
    if (m_document)
        m_document->GetChTitlesMap(titles);
    // One set of entries serves both cursor lists, so a position means the same channel in each.
    // Without a document the titles are empty. The entries must be set before the lists are filled
    // from them.
    m_channel_entries.SetTitles(titles);
    for (int k = 0; k < 2; ++k)
        m_channel_entries.FillList(m_cursor[k].channel, RecordOf(m_find_calc, k).channel);
}

// Whether the panel appears depends on m_is_autofind at this moment, so the flag has to be set
// before data is loaded. Outside autofind the record itself is reset to one search, whatever was
// stored.
void CFindDialog::FillRepeat()
{
    if (!m_is_autofind) {
        m_repeat_panel->Hide();
        m_find_calc.m_find_repeat_mode = 0;
        m_find_calc.m_find_repeat_count = 1;
        return;
    }
    m_repeat_panel->Show();
    SelectOrFirst(m_repeat, m_find_calc.m_find_repeat_mode);
    m_repeat_count->SetValue(m_find_calc.m_find_repeat_count);
    m_repeat_count->Show(ComboIndex(m_repeat) == 0);
}

void CFindDialog::FillExportTarget()
{
    m_export_path = m_find_calc.m_export_filename;
    m_export_file_text->ChangeValue(m_export_path);
    // The target is derived from the path: a stored file name means export to that file, an empty
    // one means the journal.
    m_redirect_to_file = !m_export_path.empty();
    m_redirect->SetSelection(m_redirect_to_file ? REDIRECT_FILE : REDIRECT_JOURNAL);
}

void CFindDialog::UpdateDialogItemsDisplayed()
{
    const int mode = m_find_calc.m_find_dialog_mode;
    if (mode < CFindFormFields::MODE_TIME || mode > CFindFormFields::MODE_ADVANCED)
        return;
    m_time_panel->Show(mode == CFindFormFields::MODE_TIME);
    m_mark_panel->Show(mode == CFindFormFields::MODE_MARK);
    // Showing the box affects its frame and its panel but not the fields inside the panel, which
    // belong to the panel's own sizer. Fields hidden by the option rule therefore stay hidden when
    // the Advanced page returns.
    for (Cursor& c : m_cursor)
        GetSizer()->Show(c.box, mode == CFindFormFields::MODE_ADVANCED, true);
    ClearBackground();
    ResizeDialog();
}

void CFindDialog::ResizeDialog()
{
    // Shown and hidden pages change what the dialog needs, also below what it needed at
    // creation, when every page was shown.
    InvalidateBestSize();
    // SetInitialSize and SetSizeHints each leave a minimum size behind. It is dropped first, or
    // the dialog could grow for a larger page but not shrink again for a smaller one.
    SetMinSize(wxDefaultSize);
    SetInitialSize(GetBestSize());
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Layout();
    if (GetSizer())
        GetSizer()->Layout();
    Refresh();
    Update();
}

// ---- Options, channels and charts.

void CFindDialog::ShowCursorFields(int k, CFindFormFields::Fields fields)
{
    // The two sets of fields exclude each other, and an option that needs neither leaves only its
    // offset and the mark settings in view. Only the panel is laid out here; a caller that needs
    // the dialog to fit the new contents calls ResizeDialog afterwards.
    Cursor& c = m_cursor[k];
    const bool channel = fields == CFindFormFields::FIELDS_CHANNEL;
    const bool mark = fields == CFindFormFields::FIELDS_MARK;
    // The casts give the list one element type; the loop could not deduce it from pointers to
    // different control classes.
    for (wxWindow* window :
         {static_cast<wxWindow*>(c.channel_label), static_cast<wxWindow*>(c.channel),
          static_cast<wxWindow*>(c.high_label), static_cast<wxWindow*>(c.high), static_cast<wxWindow*>(c.low_label),
          static_cast<wxWindow*>(c.low), static_cast<wxWindow*>(c.chart)})
        window->Show(channel);
    c.mark_label->Show(mark);
    c.mark->Show(mark);
    c.panel->Layout();
}

void CFindDialog::ApplyOptionRule(int k)
{
    const CFindFormFields::Fields fields = CFindFormFields::FieldsOf(ComboIndex(m_cursor[k].option));
    // The fields are shown before the channel is loaded because LoadChannel places the chart's
    // cursors only when the chart is shown.
    ShowCursorFields(k, fields);
    if (fields == CFindFormFields::FIELDS_CHANNEL)
        LoadChannel(k);
}

// Runs its body once, at the first choice of an option. Both boxes are laid out with their charts
// visible and the dialog is sized for them, and only then does the option rule hide what is not
// needed.
void CFindDialog::HandleFirstTime()
{
    if (!m_first_time)
        return;
    m_first_time = false;
    ShowCursorFields(0, CFindFormFields::FIELDS_CHANNEL);
    ShowCursorFields(1, CFindFormFields::FIELDS_CHANNEL);
    ResizeDialog();
    ApplyOptionRule(0);
    ApplyOptionRule(1);
}

void CFindDialog::LoadChannel(int k)
{
    Cursor& c = m_cursor[k];
    const int mapped = m_channel_entries.MappedIndex(ComboIndex(c.channel), NO_CHANNEL);
    // Without a document or a chosen channel the fields, their ranges and the chart keep their
    // present state.
    if (!m_document || mapped == NO_CHANNEL)
        return;
    CDisplayChannel* channel = m_document->FindDsplChannelByMappedIndex(mapped);
    if (!channel)
        return;
    c.ymax = channel->GetYMax();
    c.ymin = channel->GetYMin();
    CursorRecord record = RecordOf(m_find_calc, k);
    const double middle = (c.ymin + c.ymax) / 2;
    // A stored threshold outside the channel's range is replaced by the middle of the range,
    // directly in m_find_calc. With a range of 0 to 10, a high of 12 becomes 5 while a low of 4
    // stays.
    for (float* threshold : {&record.high, &record.low})
        if (*threshold > c.ymax || *threshold < c.ymin)
            *threshold = static_cast<float>(middle);
    // The ranges are set before the values, because a spin control limits a value to the range it
    // has at that time: a threshold of -3 would not fit the initial 0 to 100.
    for (wxSpinCtrlDouble* field : {c.high, c.low})
        field->SetRange(c.ymin, c.ymax);
    c.high->SetValue(record.high);
    c.low->SetValue(record.low);
    c.chart->SetNumCursors(2, true, 2, false);
    c.chart->SetDsplChannelAndMarker(channel, nullptr);
    if (c.chart->IsShown())
        PlaceChartCursors(k);
    c.chart->UpdateGraphData();
}

// Takes the thresholds from the fields, not from the record, so that a value just typed moves its
// cursor. The limits ymin and ymax are those LoadChannel last kept for this box.
void CFindDialog::PlaceChartCursors(int k)
{
    const Cursor& c = m_cursor[k];
    CThresholdCursors::Place(*c.chart, c.high->GetValue(), c.low->GetValue(), c.ymin, c.ymax);
}

void CFindDialog::ReadChartCursors(int k)
{
    const Cursor& c = m_cursor[k];
    double high = 0;
    double low = 0;
    // The reverse of PlaceChartCursors, using the same limits. When no levels can be read, the
    // fields keep their values rather than taking the zeros above.
    if (!CThresholdCursors::Read(*c.chart, c.ymin, c.ymax, high, low))
        return;
    c.high->SetValue(high);
    c.low->SetValue(low);
}

// ---- Handlers.

void CFindDialog::OnFindModeChoiceSelected(wxCommandEvent&)
{
    // The old page is read while m_find_calc still holds the old mode; after the next line its
    // fields would be interpreted under the new one. This is how a search entered on one page
    // carries over to the next.
    UpdateFindData();
    m_find_calc.m_find_dialog_mode = m_find_mode->GetSelection();
    UpdateDialogItemsDisplayed();
}

void CFindDialog::OnFindCur1OptionComboboxSelected(wxCommandEvent&)
{
    HandleFirstTime();
    OnOptionCur1Changed();
    // The option may have shown or hidden the chart and its fields, which changes the height the
    // dialog needs.
    ResizeDialog();
}

void CFindDialog::OnFindCur2OptionComboboxSelected(wxCommandEvent&)
{
    HandleFirstTime();
    OnOptionCur2Changed();
    ResizeDialog();
}

void CFindDialog::OnFindCur1ChComboboxSelected(wxCommandEvent&)
{
    OnCur1ChChanged();
}

void CFindDialog::OnFindCur2ChComboboxSelected(wxCommandEvent&)
{
    OnCur2ChChanged();
}

void CFindDialog::OnCur1SpinctrlUpdated(wxSpinDoubleEvent&)
{
    // Fields and chart cursors follow each other: a changed threshold moves the cursor here, and a
    // dragged cursor comes back through OnCur1GraphthresholdChange. A hidden chart is left alone;
    // LoadChannel places its cursors once it is shown for a channel option.
    if (m_cursor[0].chart->IsShown())
        UpdateGraph1Cursors();
}

void CFindDialog::OnCur2SpinctrlUpdated(wxSpinDoubleEvent&)
{
    if (m_cursor[1].chart->IsShown())
        UpdateGraph2Cursors();
}

void CFindDialog::OnCur1GraphthresholdChange(wxCommandEvent&)
{
    ReadChartCursors(0);
}

void CFindDialog::OnCur2GraphthresholdChange(wxCommandEvent&)
{
    ReadChartCursors(1);
}

void CFindDialog::OnMarkCurCheckboxClick(wxCommandEvent&)
{
    // Serves both check boxes. It sets each text field from its own box, so handling the one that
    // was not clicked changes nothing.
    for (Cursor& c : m_cursor) {
        c.mark_at_cursor_text->Show(c.mark_at_cursor->GetValue());
        c.panel->Layout();
    }
}

void CFindDialog::OnFindRepeatComboboxSelected(wxCommandEvent&)
{
    m_repeat_count->Show(ComboIndex(m_repeat) == 0);
    m_repeat_panel->Layout();
}

// ---- The export target.

void CFindDialog::UseJournal()
{
    // Flag and list are changed together so that they agree; the list alone would show a target
    // the dialog does not hold.
    m_redirect_to_file = false;
    m_redirect->SetSelection(REDIRECT_JOURNAL);
}

void CFindDialog::OnRedirectComboboxSelected(wxCommandEvent& event)
{
    if (ComboIndex(m_redirect) != REDIRECT_FILE) {
        m_redirect_to_file = false;
        return;
    }
    m_redirect_to_file = true;
    // Choosing the file target asks for a name at once. Cancelling keeps a path chosen earlier;
    // only when there is no path at all does the target fall back to the journal.
    OnExportFileButtonClick(event);
    // Without a file the rows would be appended to no file and lost.
    if (m_export_path.empty())
        UseJournal();
}

void CFindDialog::OnExportFileButtonClick(wxCommandEvent&)
{
    const wxString filter =
        _("Tab Separated Text File (*.txt)|*.txt") + wxT("|") + _("Comma Separated Text File (*.csv)|*.csv");
    // The rows go to the name as typed: no extension is added.
    const wxString path = CFileChooser::ChoosePath(
        this, CFileChooser::FileRequest(_("Choose a file"), _("Redirect AutoFind Data"), filter,
                                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, CFileChooser::Extension::KEEP));
    if (path.empty())
        return;
    // A chosen file also switches the target to file, so "Browse" works while the journal is
    // selected. The path now comes from the user, hence the cleared loaded flag.
    m_export_path = path;
    m_export_file_text->ChangeValue(m_export_path);
    m_export_path_loaded = false;
    m_redirect_to_file = true;
    m_redirect->SetSelection(REDIRECT_FILE);
}

// ---- Settings files.

void CFindDialog::OnSaveClick(wxCommandEvent&)
{
    // The file is written from m_find_calc, so the controls are read into it first. This happens
    // even if the chooser is then cancelled.
    UpdateFindData();
    // The settings file's extension is given, and asked about, below.
    const wxString path = CFileChooser::ChoosePath(
        this, CFileChooser::FileRequest(_("Choose a file"), _("FindSettings.zvofind"), SettingsFilter(),
                                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, CFileChooser::Extension::KEEP));
    if (path.empty())
        return;
    SaveSettingsFile(path);
}

void CFindDialog::SaveSettingsFile(const wxString& chosen)
{
    wxFileName name(chosen);
    // Replaces an extension that is there and adds one where there is none: both "run" and
    // "run.txt" become "run.zvofind".
    name.SetExt(SETTINGS_EXTENSION);
    const wxString path = name.GetFullPath();
    // The chooser asked about the name typed, not about the one the extension made.
    if (path != chosen && wxFileExists(path) &&
        !AskYesNo(_("Save Find Settings"), wxString::Format(_("%s already exists.\nDo you want to replace it?"), path)))
        return;
    wxBusyCursor busy;
    wxLogNull quiet; // the failure is told once, in the program's words
    // Opening for writing empties an existing file, so the question about replacing it has to be
    // settled above.
    wxFFileOutputStream out(path, wxT("wb"));
    if (!out.IsOk()) {
        ShowError(ERROR_OPENING_FOR_WRITING);
        return;
    }
    m_find_calc.WriteFile(out);
    // Output is buffered, so a failure such as a full disk may appear only when the file is
    // closed.
    if (!out.Close())
        ShowError(ERROR_OPENING_FOR_WRITING);
}

void CFindDialog::OnOpenClick(wxCommandEvent&)
{
    const wxString path =
        CFileChooser::ChoosePath(this, CFileChooser::FileRequest(_("Choose a file"), wxEmptyString, SettingsFilter(),
                                                                 wxFD_OPEN | wxFD_FILE_MUST_EXIST));
    // A cancelled chooser and a file with another extension both end here without a message, and
    // the current settings stay.
    if (path.empty() || wxFileName(path).GetExt() != wxGetTranslation(SETTINGS_EXTENSION))
        return;
    LoadSettingsFile(path);
}

void CFindDialog::LoadSettingsFile(const wxString& path)
{
    wxLogNull quiet;
    wxFFileInputStream in(path, wxT("rb"));
    // A file that cannot be read leaves the settings shown as they were.
    if (!in.IsOk()) {
        ShowError(ERROR_OPENING_FOR_READING);
        return;
    }
    m_find_calc.ReadFile(in);
    UpdateDialogDataFromFindCalc();
    // Set after the controls are filled, because m_export_path gets the file's path only in
    // FillExportTarget; tested earlier, it would still be the previous one.
    m_export_path_loaded = !m_export_path.empty();
}
