// The journal editor's formatting toolbar: clipboard, history, character style, font
// dialog, alignment and indent tools that each make one call on the bound rich-text
// control, and show the control's state as their pressed state on every update pass.
#pragma once

#include <wx/font.h>
#include <wx/toolbar.h>

#include <functional>
#include <vector>

class wxComboBox;
class wxFontData;
class wxRichTextCtrl;

// Program-wide format command ids; other windows reuse bold, underline and italic.
enum
{
    ID_FORMAT_BOLD = 12100,
    ID_FORMAT_UNDERLINE,
    ID_FORMAT_ITALIC,
    ID_FORMAT_ALIGN_LEFT,
    ID_FORMAT_ALIGN_CENTRE,
    ID_FORMAT_ALIGN_RIGHT,
    ID_FORMAT_INDENT_LESS,
    ID_FORMAT_INDENT_MORE,
    ID_FORMAT_FONT,
    ID_FORMAT_FONT_SIZE,
    ID_FORMAT_FONT_FACE
};

enum
{
    FONTTOOL_CUT = 0x0001,
    FONTTOOL_COPY = 0x0002,
    FONTTOOL_PASTE = 0x0004,
    FONTTOOL_REDO = 0x0008,
    FONTTOOL_UNDO = 0x0010,
    FONTTOOL_BOLD = 0x0020,
    FONTTOOL_ITALIC = 0x0040,
    FONTTOOL_UNDERLINE = 0x0080,
    FONTTOOL_SIZE_LIST = 0x0100,
    FONTTOOL_FACE_LIST = 0x0200,
    FONTTOOL_ALIGN = 0x0400,
    FONTTOOL_INDENT = 0x0800,
    FONTTOOL_FONT = 0x1000
};

class wxFontToolBar : public wxToolBar
{
public:
    wxFontToolBar() { Init(); }
    wxFontToolBar(wxWindow* parent, long tool_flags, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL | wxTB_FLAT);
    ~wxFontToolBar() override;

    bool Create(wxWindow* parent, long tool_flags, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL | wxTB_FLAT);
    void Init();
    void AddFontTool(long tool_flags);
    // Binds the control (null unbinds). With stop true a handler that ran ends its event.
    void SetRichTextControl(wxRichTextCtrl* control, bool stop_events);
    void SetCurrentFont(const wxFont& font);
    wxFont GetCurrentFont();
    void UpdateToolbar();
    void UpdateFont();
    int GetFontSize();

    // Shows the font dialog and answers its result; the data holds the start and the
    // choice. Tests replace it to answer without a window.
    using FontChooser = std::function<int(wxWindow* parent, wxFontData& data)>;
    static void SetFontChooser(FontChooser chooser);

    void OnFormatBold(wxCommandEvent& event);
    void OnFormatBoldUpdate(wxUpdateUIEvent& event);
    void OnFormatUnderline(wxCommandEvent& event);
    void OnFormatUnderlineUpdate(wxUpdateUIEvent& event);
    void OnFormatItalic(wxCommandEvent& event);
    void OnFormatItalicUpdate(wxUpdateUIEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnUpdateCopy(wxUpdateUIEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnUpdatePaste(wxUpdateUIEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnUpdateCut(wxUpdateUIEvent& event);
    void OnAlignLeft(wxCommandEvent& event);
    void OnAlignLeftUpdate(wxUpdateUIEvent& event);
    void OnAlignCenter(wxCommandEvent& event);
    void OnAlignCenterUpdate(wxUpdateUIEvent& event);
    void OnAlignRight(wxCommandEvent& event);
    void OnAlignRightUpdate(wxUpdateUIEvent& event);
    void OnIndentLess(wxCommandEvent& event);
    void OnIndentMore(wxCommandEvent& event);
    void OnFont(wxCommandEvent& event);
    void OnFontChanged(wxCommandEvent& event);

private:
    // One call on the bound control, then the event passes on unless stopped.
    void Command(wxCommandEvent& event, const std::function<void(wxRichTextCtrl&)>& call);
    // The checked state from the bound control, then the event passes on unless stopped.
    void Update(wxUpdateUIEvent& event, const std::function<bool(wxRichTextCtrl&)>& state);
    // Moves the left indent by step (tenths of a millimetre) on the selection or the caret.
    void Indent(long step);
    void CreateFontLists();

    wxComboBox* m_size_list = nullptr;
    wxComboBox* m_face_list = nullptr;
    wxFont m_font;
    long m_tool_flags = 0;
    wxRichTextCtrl* m_rich_text_ctrl = nullptr;
    bool m_stop_events = false;

    wxDECLARE_CLASS(wxFontToolBar);
    wxDECLARE_EVENT_TABLE();
};
