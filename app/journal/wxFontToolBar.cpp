/*
 * Builds a toolbar that edits the text of one attached rich-text control. AddFontTool turns flag
 * bits into buttons from a static table, and SetRichTextControl names the control that the
 * handlers act on; with none attached they change no text. Simple commands go through Command, and
 * the checked state of buttons through Update, which asks the control at each update event. m_font
 * links the lists with the text: UpdateToolbar writes it into the lists, UpdateFont reads it back
 * from lists and buttons. Except for the font dialog, m_stop_events decides whether an event
 * travels on.
 */
#include "wxFontToolBar.h"

#include "MainFrameIds.h"

#include <wx/combobox.h>
#include <wx/fontdata.h>
#include <wx/fontdlg.h>
#include <wx/fontenum.h>
#include <wx/richtext/richtextctrl.h>

#include "pictures/alignleft.xpm"
#include "pictures/alignright.xpm"
#include "pictures/bold.xpm"
#include "pictures/centre.xpm"
#include "pictures/copy.xpm"
#include "pictures/cut.xpm"
#include "pictures/font.xpm"
#include "pictures/indentless.xpm"
#include "pictures/indentmore.xpm"
#include "pictures/italic.xpm"
#include "pictures/paste.xpm"
#include "pictures/print.xpm"
#include "pictures/redo.xpm"
#include "pictures/underline.xpm"
#include "pictures/undo.xpm"

namespace {

// The sizes offered by the size list, built on the first call and shared by all toolbars. The
// combo box is not read-only, so GetFontSize must cope with other texts too.
const wxArrayString& Font_SizeString_Array()
{
    static const wxArrayString sizes = [] {
        wxArrayString list;
        for (const wxChar* size : {wxT("8"), wxT("9"), wxT("10"), wxT("12"), wxT("14"), wxT("16"), wxT("18"), wxT("20"),
                                   wxT("22"), wxT("24"), wxT("26"), wxT("28"), wxT("36"), wxT("48"), wxT("72")})
            list.Add(size);
        return list;
    }();
    return sizes;
}

// One button of the table. The label is kept untranslated and looked up when the button is added,
// so the static table is not tied to the language in use when it was built.
struct ToolDescription
{
    // The bit that asks for this button; buttons with the same bit, such as the three alignments,
    // come and go together.
    long flag;
    int id;
    const char* label;
    const char* const* image;
    wxItemKind kind;
};

// Buttons that stand side by side and are followed by one separator.
struct ToolGroup
{
    // Must hold the bits of all its tools: a tool whose bit is missing here could be added without
    // the separator after it.
    long flags;
    std::vector<ToolDescription> tools;
};

// The order here is the order on the toolbar, for groups and for the tools in them.
const std::vector<ToolGroup>& ToolGroups()
{
    static const std::vector<ToolGroup> groups = {
        {FONTTOOL_CUT | FONTTOOL_COPY | FONTTOOL_PASTE,
         {{FONTTOOL_COPY, wxID_COPY, "Copy", copy_xpm, wxITEM_NORMAL},
          {FONTTOOL_CUT, wxID_CUT, "Cut", cut_xpm, wxITEM_NORMAL},
          {FONTTOOL_PASTE, wxID_PASTE, "Paste", paste_xpm, wxITEM_NORMAL}}},
        {FONTTOOL_REDO | FONTTOOL_UNDO,
         {{FONTTOOL_REDO, wxID_REDO, "Redo", redo_xpm, wxITEM_CHECK},
          {FONTTOOL_UNDO, wxID_UNDO, "Undo", undo_xpm, wxITEM_CHECK}}},
        {FONTTOOL_BOLD | FONTTOOL_UNDERLINE | FONTTOOL_ITALIC,
         {{FONTTOOL_BOLD, ID_FORMAT_BOLD, "Bold", bold_xpm, wxITEM_CHECK},
          {FONTTOOL_UNDERLINE, ID_FORMAT_UNDERLINE, "Underline", underline_xpm, wxITEM_CHECK},
          {FONTTOOL_ITALIC, ID_FORMAT_ITALIC, "italic", italic_xpm, wxITEM_CHECK}}},
        {FONTTOOL_FONT, {{FONTTOOL_FONT, ID_FORMAT_FONT, "Font", font_xpm, wxITEM_NORMAL}}},
        {FONTTOOL_ALIGN,
         {{FONTTOOL_ALIGN, ID_FORMAT_ALIGN_LEFT, "Align Left", alignleft_xpm, wxITEM_CHECK},
          {FONTTOOL_ALIGN, ID_FORMAT_ALIGN_CENTRE, "Align Center", centre_xpm, wxITEM_CHECK},
          {FONTTOOL_ALIGN, ID_FORMAT_ALIGN_RIGHT, "Align Right", alignright_xpm, wxITEM_CHECK}}},
        {FONTTOOL_INDENT,
         {{FONTTOOL_INDENT, ID_FORMAT_INDENT_LESS, "Indent Less", indentless_xpm, wxITEM_NORMAL},
          {FONTTOOL_INDENT, ID_FORMAT_INDENT_MORE, "Indent More", indentmore_xpm, wxITEM_NORMAL}}},
    };
    return groups;
}

// The font attributes that a chosen font gives to text: sizes in points only.
const long POINT_FONT_FLAGS = wxTEXT_ATTR_FONT & ~wxTEXT_ATTR_FONT_PIXEL_SIZE;

// Empty until SetFontChooser fills it; one chooser serves all toolbars of the process.
wxFontToolBar::FontChooser& CurrentFontChooser()
{
    static wxFontToolBar::FontChooser chooser;
    return chooser;
}

// A chooser that is set takes the dialog's place and answers in the same way: the chosen font and
// colour in data, wxID_OK as the result for acceptance.
int ChooseFont(wxWindow* parent, wxFontData& data)
{
    if (CurrentFontChooser())
        return CurrentFontChooser()(parent, data);
    wxFontDialog dialog(parent, data);
    const int answer = dialog.ShowModal();
    data = dialog.GetFontData();
    return answer;
}

// Reads the font attributes at the caret.
bool CaretFontStyle(wxRichTextCtrl& control, wxTextAttr& attr)
{
    // Starts from an empty style, so nothing the caller had in attr survives; the flags say which
    // attributes are wanted.
    attr = wxTextAttr();
    attr.SetFlags(wxTEXT_ATTR_FONT);
    return control.GetStyle(control.GetInsertionPoint(), attr);
}

} // namespace

wxIMPLEMENT_CLASS(wxFontToolBar, wxToolBar);

// clang-format off
wxBEGIN_EVENT_TABLE(wxFontToolBar, wxToolBar)
    EVT_MENU(ID_FORMAT_BOLD, wxFontToolBar::OnFormatBold)
    EVT_UPDATE_UI(ID_FORMAT_BOLD, wxFontToolBar::OnFormatBoldUpdate)
    EVT_MENU(ID_FORMAT_UNDERLINE, wxFontToolBar::OnFormatUnderline)
    EVT_UPDATE_UI(ID_FORMAT_UNDERLINE, wxFontToolBar::OnFormatUnderlineUpdate)
    EVT_MENU(ID_FORMAT_ITALIC, wxFontToolBar::OnFormatItalic)
    EVT_UPDATE_UI(ID_FORMAT_ITALIC, wxFontToolBar::OnFormatItalicUpdate)
    EVT_MENU(wxID_UNDO, wxFontToolBar::OnUndo)
    EVT_UPDATE_UI(wxID_UNDO, wxFontToolBar::OnUpdateUndo)
    EVT_MENU(wxID_REDO, wxFontToolBar::OnRedo)
    EVT_UPDATE_UI(wxID_REDO, wxFontToolBar::OnUpdateRedo)
    EVT_MENU(wxID_COPY, wxFontToolBar::OnCopy)
    EVT_UPDATE_UI(wxID_COPY, wxFontToolBar::OnUpdateCopy)
    EVT_MENU(wxID_PASTE, wxFontToolBar::OnPaste)
    EVT_UPDATE_UI(wxID_PASTE, wxFontToolBar::OnUpdatePaste)
    EVT_MENU(wxID_CUT, wxFontToolBar::OnCut)
    EVT_UPDATE_UI(wxID_CUT, wxFontToolBar::OnUpdateCut)
    EVT_MENU(ID_FORMAT_ALIGN_LEFT, wxFontToolBar::OnAlignLeft)
    EVT_UPDATE_UI(ID_FORMAT_ALIGN_LEFT, wxFontToolBar::OnAlignLeftUpdate)
    EVT_MENU(ID_FORMAT_ALIGN_CENTRE, wxFontToolBar::OnAlignCenter)
    EVT_UPDATE_UI(ID_FORMAT_ALIGN_CENTRE, wxFontToolBar::OnAlignCenterUpdate)
    EVT_MENU(ID_FORMAT_ALIGN_RIGHT, wxFontToolBar::OnAlignRight)
    EVT_UPDATE_UI(ID_FORMAT_ALIGN_RIGHT, wxFontToolBar::OnAlignRightUpdate)
    EVT_MENU(ID_FORMAT_INDENT_LESS, wxFontToolBar::OnIndentLess)
    EVT_MENU(ID_FORMAT_INDENT_MORE, wxFontToolBar::OnIndentMore)
    EVT_MENU(ID_FORMAT_FONT, wxFontToolBar::OnFont)
    EVT_COMBOBOX(ID_FORMAT_FONT_SIZE, wxFontToolBar::OnFontChanged)
    EVT_COMBOBOX(ID_FORMAT_FONT_FACE, wxFontToolBar::OnFontChanged)
wxEND_EVENT_TABLE()
    // clang-format on

    wxFontToolBar::wxFontToolBar(wxWindow* parent, long tool_flags, int id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    // Must come first: Create reaches CreateFontLists and UpdateToolbar, which test the list
    // pointers and read m_font.
    Init();
    Create(parent, tool_flags, id, pos, size, style);
}

wxFontToolBar::~wxFontToolBar() = default;

// Tools go in before Realize, which lays out what has been added. When the window cannot be made,
// it returns before any tool is added.
bool wxFontToolBar::Create(wxWindow* parent, long tool_flags, int id, const wxPoint& pos, const wxSize& size,
                           long style)
{
    if (!wxToolBar::Create(parent, id, pos, size, style, wxT("toolbar")))
        return false;
    AddFontTool(tool_flags);
    Realize();
    return true;
}

// Drops the pointers without deleting what they lead to, so it belongs before Create and not on a
// toolbar in use.
void wxFontToolBar::Init()
{
    m_size_list = nullptr;
    m_face_list = nullptr;
    // A starting value, replaced once a control is attached whose caret style can be read.
    m_font = wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false);
    m_tool_flags = 0;
    m_rich_text_ctrl = nullptr;
    m_stop_events = false;
}

// Adds the buttons whose bit is set, then Print, then the lists. FONTTOOL_BOLD alone, for
// instance, gives Bold, a separator and Print.
void wxFontToolBar::AddFontTool(long tool_flags)
{
    m_tool_flags = tool_flags;
    for (const ToolGroup& group : ToolGroups()) {
        for (const ToolDescription& tool : group.tools)
            if (tool_flags & tool.flag)
                AddTool(tool.id, wxGetTranslation(tool.label), wxBitmap(tool.image), wxNullBitmap, tool.kind,
                        wxGetTranslation(tool.label), wxEmptyString, nullptr);
        // True as soon as one tool of the group was asked for, so groups left out entirely leave
        // no stray separator.
        if (tool_flags & group.flags)
            AddSeparator();
    }
    // Added whatever the flags are. The event table has no entry for its id, so the command is
    // left to handlers outside this class.
    AddTool(ID_PRINT_JOURNAL, _("Print"), wxBitmap(print_xpm), wxNullBitmap, wxITEM_NORMAL, _("Print"), wxEmptyString,
            nullptr);
    // The lists must exist before UpdateToolbar can show m_font in them.
    CreateFontLists();
    UpdateToolbar();
}

// Lists are asked for by no window of the program; a toolbar given their flags places them
// after the tools.
void wxFontToolBar::CreateFontLists()
{
    // The null test keeps a repeated call from making a second list.
    if ((m_tool_flags & FONTTOOL_SIZE_LIST) && !m_size_list) {
        m_size_list = new wxComboBox(this, ID_FORMAT_FONT_SIZE, wxEmptyString, wxDefaultPosition, wxSize(60, -1),
                                     Font_SizeString_Array());
        AddControl(m_size_list);
    }
    if ((m_tool_flags & FONTTOOL_FACE_LIST) && !m_face_list) {
        wxArrayString faces = wxFontEnumerator::GetFacenames();
        faces.Sort();
        m_face_list =
            new wxComboBox(this, ID_FORMAT_FONT_FACE, wxEmptyString, wxDefaultPosition, wxSize(160, -1), faces);
        AddControl(m_face_list);
    }
}

// Attaches the control, or detaches with null. The pointer is kept without ownership and used by
// later events, so null or another control must be set before this one is destroyed.
void wxFontToolBar::SetRichTextControl(wxRichTextCtrl* control, bool stop_events)
{
    m_rich_text_ctrl = control;
    // Without a control nothing here handles the events, so they must always be passed on.
    m_stop_events = control ? stop_events : false;
    if (!control)
        return;
    wxTextAttr attr;
    // When the caret's style cannot be read, m_font and the lists stay as they were.
    if (CaretFontStyle(*control, attr)) {
        m_font = attr.GetFont();
        UpdateToolbar();
    }
}

// Changes m_font and the lists only; the attached text and the buttons are not touched.
void wxFontToolBar::SetCurrentFont(const wxFont& font)
{
    m_font = font;
    UpdateToolbar();
}

// Folds the present state of lists and buttons into m_font first, so the answer follows what the
// toolbar shows, including a size that was typed but not yet applied.
wxFont wxFontToolBar::GetCurrentFont()
{
    UpdateFont();
    return m_font;
}

// Shows size and face only. The bold, italic and underline buttons get their state from the update
// handlers instead.
void wxFontToolBar::UpdateToolbar()
{
    if ((m_tool_flags & FONTTOOL_SIZE_LIST) && m_size_list)
        m_size_list->SetValue(wxString::Format(wxT("%d"), m_font.GetPointSize()));
    if ((m_tool_flags & FONTTOOL_FACE_LIST) && m_face_list)
        m_face_list->SetValue(m_font.GetFaceName());
}

// The size in the list's text, read from its leading digits: " 14pt" gives 14 and "12.5" gives 12.
// Without a list, or with a text such as "abc", it is the size m_font already has.
int wxFontToolBar::GetFontSize()
{
    int size = m_font.GetPointSize();
    if (!m_size_list)
        return size;
    wxString text = m_size_list->GetValue();
    text.Trim(true).Trim(false);
    size_t digits = 0;
    // A sign counts only as the first character; the scan stops at the first other character, so a
    // unit after the number does no harm.
    while (digits < text.length() && (wxIsdigit(text[digits]) || (digits == 0 && (text[0] == '-' || text[0] == '+'))))
        ++digits;
    long value = 0;
    // No digits leave an empty string, which ToLong refuses, and size keeps its fallback.
    if (text.Left(digits).ToLong(&value, 10))
        size = static_cast<int>(value);
    return size;
}

// Takes over only what the toolbar has a control for; the other attributes of m_font stay. The
// flag tests also keep GetToolState from being asked about buttons that were never added.
void wxFontToolBar::UpdateFont()
{
    m_font.SetPointSize(GetFontSize());
    if (m_face_list)
        m_font.SetFaceName(m_face_list->GetValue());
    if (m_tool_flags & FONTTOOL_BOLD)
        m_font.SetWeight(GetToolState(ID_FORMAT_BOLD) ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    if (m_tool_flags & FONTTOOL_ITALIC)
        m_font.SetStyle(GetToolState(ID_FORMAT_ITALIC) ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    if (m_tool_flags & FONTTOOL_UNDERLINE)
        m_font.SetUnderlined(GetToolState(ID_FORMAT_UNDERLINE));
}

// An empty chooser brings the toolkit's dialog back.
void wxFontToolBar::SetFontChooser(FontChooser chooser)
{
    CurrentFontChooser() = std::move(chooser);
}

// The common path of the simple commands. Skip lets the search for handlers go on, so with
// m_stop_events false a parent window sees the command after the control has carried it out.
void wxFontToolBar::Command(wxCommandEvent& event, const std::function<void(wxRichTextCtrl&)>& call)
{
    if (m_rich_text_ctrl)
        call(*m_rich_text_ctrl);
    if (!m_stop_events)
        event.Skip();
}

// The counterpart of Command for update events. With no control attached the event is left
// unanswered and passed on.
void wxFontToolBar::Update(wxUpdateUIEvent& event, const std::function<bool(wxRichTextCtrl&)>& state)
{
    if (m_rich_text_ctrl)
        event.Check(state(*m_rich_text_ctrl));
    if (!m_stop_events)
        event.Skip();
}

// The control toggles: bold text becomes normal and other text bold. Without a selection the
// change applies to text typed next. Underline and italic work alike.
void wxFontToolBar::OnFormatBold(wxCommandEvent& event)
{
    Command(event, [](wxRichTextCtrl& c) { c.ApplyBoldToSelection(); });
}

// The one update handler that also refreshes the size and face lists, from m_font as it stands;
// the caret's font is not read again here.
void wxFontToolBar::OnFormatBoldUpdate(wxUpdateUIEvent& event)
{
    if (m_rich_text_ctrl)
        UpdateToolbar();
    Update(event, [](wxRichTextCtrl& c) { return c.IsSelectionBold(); });
}

void wxFontToolBar::OnFormatUnderline(wxCommandEvent& event)
{
    Command(event, [](wxRichTextCtrl& c) { c.ApplyUnderlineToSelection(); });
}

void wxFontToolBar::OnFormatUnderlineUpdate(wxUpdateUIEvent& event)
{
    Update(event, [](wxRichTextCtrl& c) { return c.IsSelectionUnderlined(); });
}

void wxFontToolBar::OnFormatItalic(wxCommandEvent& event)
{
    Command(event, [](wxRichTextCtrl& c) { c.ApplyItalicToSelection(); });
}

void wxFontToolBar::OnFormatItalicUpdate(wxUpdateUIEvent& event)
{
    Update(event, [](wxRichTextCtrl& c) { return c.IsSelectionItalics(); });
}

void wxFontToolBar::OnUndo(wxCommandEvent& event)
{
    Command(event, [](wxRichTextCtrl& c) { c.Undo(); });
}

void wxFontToolBar::OnUpdateUndo(wxUpdateUIEvent& event)
{
    Update(event, [](wxRichTextCtrl& c) { return c.CanUndo(); });
}

void wxFontToolBar::OnRedo(wxCommandEvent& event)
{
    Command(event, [](wxRichTextCtrl& c) { c.Redo(); });
}

void wxFontToolBar::OnUpdateRedo(wxUpdateUIEvent& event)
{
    Update(event, [](wxRichTextCtrl& c) { return c.CanRedo(); });
}

void wxFontToolBar::OnCopy(wxCommandEvent& event)
{
    Command(event, [](wxRichTextCtrl& c) { c.Copy(); });
}

void wxFontToolBar::OnUpdateCopy(wxUpdateUIEvent& event)
{
    Update(event, [](wxRichTextCtrl& c) { return c.CanCopy(); });
}

void wxFontToolBar::OnPaste(wxCommandEvent& event)
{
    Command(event, [](wxRichTextCtrl& c) { c.Paste(); });
}

void wxFontToolBar::OnUpdatePaste(wxUpdateUIEvent& event)
{
    Update(event, [](wxRichTextCtrl& c) { return c.CanPaste(); });
}

void wxFontToolBar::OnCut(wxCommandEvent& event)
{
    Command(event, [](wxRichTextCtrl& c) { c.Cut(); });
}

void wxFontToolBar::OnUpdateCut(wxUpdateUIEvent& event)
{
    Update(event, [](wxRichTextCtrl& c) { return c.CanCut(); });
}

// Alignment belongs to paragraphs, so whole paragraphs change even when only part of one is
// selected.
void wxFontToolBar::OnAlignLeft(wxCommandEvent& event)
{
    Command(event, [](wxRichTextCtrl& c) { c.ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_LEFT); });
}

// The three alignment buttons are separate check tools, not a radio group; each one's update
// handler clears its own mark when another alignment applies.
void wxFontToolBar::OnAlignLeftUpdate(wxUpdateUIEvent& event)
{
    Update(event, [](wxRichTextCtrl& c) { return c.IsSelectionAligned(wxTEXT_ALIGNMENT_LEFT); });
}

void wxFontToolBar::OnAlignCenter(wxCommandEvent& event)
{
    Command(event, [](wxRichTextCtrl& c) { c.ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_CENTRE); });
}

void wxFontToolBar::OnAlignCenterUpdate(wxUpdateUIEvent& event)
{
    Update(event, [](wxRichTextCtrl& c) { return c.IsSelectionAligned(wxTEXT_ALIGNMENT_CENTRE); });
}

void wxFontToolBar::OnAlignRight(wxCommandEvent& event)
{
    Command(event, [](wxRichTextCtrl& c) { c.ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_RIGHT); });
}

void wxFontToolBar::OnAlignRightUpdate(wxUpdateUIEvent& event)
{
    Update(event, [](wxRichTextCtrl& c) { return c.IsSelectionAligned(wxTEXT_ALIGNMENT_RIGHT); });
}

// Only the left indent and sub-indent change, in both directions, so a selection of mixed
// fonts keeps its fonts.
void wxFontToolBar::Indent(long step)
{
    if (!m_rich_text_ctrl)
        return;
    wxRichTextCtrl& control = *m_rich_text_ctrl;
    wxTextAttr attr;
    attr.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
    if (!control.GetStyle(control.GetInsertionPoint(), attr))
        return;
    // Indents are in tenths of a millimetre, so a step of 100 is 10 mm. From 200 a step of -100
    // gives 100; from 50 it would give -50, and the request is dropped rather than cut to 0.
    const long indent = attr.GetLeftIndent() + step;
    if (indent < 0)
        return;
    // Without a selection the range is just the caret's position.
    wxRichTextRange range(control.GetInsertionPoint(), control.GetInsertionPoint());
    if (control.HasSelection())
        range = control.GetSelectionRange();
    // A fresh style rather than the one just read, so that nothing but the indent is handed to
    // SetStyle.
    wxTextAttr change;
    change.SetLeftIndent(static_cast<int>(indent), 0);
    change.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
    control.SetStyle(range, change);
}

void wxFontToolBar::OnIndentLess(wxCommandEvent& event)
{
    Indent(-100);
    // Passed on even when Indent changed nothing, as Command does for the other buttons.
    if (!m_stop_events)
        event.Skip();
}

void wxFontToolBar::OnIndentMore(wxCommandEvent& event)
{
    Indent(100);
    if (!m_stop_events)
        event.Skip();
}

// Never passed on: the dialog is the whole of the command.
void wxFontToolBar::OnFont(wxCommandEvent&)
{
    if (!m_rich_text_ctrl)
        return;
    wxRichTextCtrl& control = *m_rich_text_ctrl;
    // Taken before the dialog opens, so the choice goes to the text selected when the command
    // came.
    const wxRichTextRange range = control.GetSelectionRange();
    wxFontData data;
    wxTextAttr attr;
    if (CaretFontStyle(control, attr)) {
        data.SetInitialFont(attr.GetFont());
        data.SetColour(attr.GetTextColour());
    }
    // Any other answer leaves the text as it was.
    if (ChooseFont(this, data) != wxID_OK)
        return;
    attr.SetFlags(wxTEXT_ATTR_FONT);
    attr.GetFontAttributes(data.GetChosenFont(), POINT_FONT_FLAGS);
    // Must follow SetFlags, which replaces all flags: set earlier, the colour would lose its flag
    // and not be applied.
    attr.SetTextColour(data.GetColour());
    if (attr.GetFont().IsOk())
        control.SetStyle(range, attr);
}

// Serves both lists. Their values go into m_font first, even with no control attached, and from
// there to the text.
void wxFontToolBar::OnFontChanged(wxCommandEvent& event)
{
    UpdateFont();
    if (m_rich_text_ctrl) {
        wxRichTextCtrl& control = *m_rich_text_ctrl;
        wxTextAttr attr;
        if (CaretFontStyle(control, attr) && m_font.IsOk()) {
            // Lays the new font over the caret's style read just before.
            attr.GetFontAttributes(m_font, POINT_FONT_FLAGS);
            // A selection gets the font as a style of its text; without one the control's own font
            // changes instead.
            if (control.HasSelection())
                control.SetStyle(control.GetSelectionRange(), attr);
            else
                control.SetFont(m_font);
        }
    }
    if (!m_stop_events)
        event.Skip();
}
