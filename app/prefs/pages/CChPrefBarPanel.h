// One channel's row on the channel page of the preferences.
#pragma once

#include "CZvoPanel.h"

#include <wx/colour.h>
#include <wx/string.h>

class CChannelUnitsSettings;
class CCompChannelSettings;
class CDisplaySettings;
class wxButton;
class wxCheckBox;
class wxCommandEvent;
class wxTextCtrl;

// The check box (shown, or for a computed channel kept), title, mode or function button,
// display range, "Add Function", "Units" and the colour swatch of one channel. The bar edits
// the records it is bound to in place: those are the page's working copies. Its menus and
// the check box of a computed bar leave their commands to the page, which learns from the
// two class-wide values which channel was meant and what to do. An unbound bar ignores its
// buttons. A bar builds its controls when it is first shown: a page with hundreds of
// channels shows sixteen at a time, and the others cost no controls until scrolled to.
// GUI thread only.
class CChPrefBarPanel : public CZvoPanel
{
    wxDECLARE_DYNAMIC_CLASS(CChPrefBarPanel);
    wxDECLARE_EVENT_TABLE();

public:
    // The check box id is the same in every bar: the page binds one handler to it.
    enum
    {
        ID_VISIBLE_CHECK = 16097,
        ID_TITLE_TEXT = 16098,
        ID_FUNCTION_BUTTON = 16099,
        ID_YMAX_TEXT = 16100,
        ID_YMIN_TEXT = 16101,
        ID_ADD_FUNCTION_BUTTON = 16102,
        ID_UNITS_BUTTON = 16103,
        ID_COLOR_BUTTON = 16104,
    };
    enum
    {
        KIND_ANALOG = 0,
        KIND_STIMULATOR = 1,
        KIND_DIGITAL = 2,
        KIND_COMPUTED = 3,
    };

    CChPrefBarPanel() = default;
    CChPrefBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Binds the bar to a channel of `kind` at `index` within its kind and fills it; may be
    // called again to rebind. `comp` only for a computed channel; `mode_list_owner` is the
    // record whose mode list the input manager edits (null: the channel's own).
    void SetChannelUnitsSettingsPointer(CChannelUnitsSettings* units, CCompChannelSettings* comp, int kind, int index,
                                        bool visible, CChannelUnitsSettings* mode_list_owner);
    // The two range fields into the record; a field without a leading number keeps its
    // limit.
    void UpdateChannelUnitsSettingsPointer();
    bool GetVisibleState() const;
    // The title as the user left it in the title field, or the record's before the bar was
    // ever shown.
    wxString GetTitle() const;
    // The bar's and its controls' background, the colour swatch excepted.
    void SetColor(wxColour colour);
    // One set of display settings for all bars, from which the function menus are built.
    static void SetDisplaysettings(CDisplaySettings* settings) { p_display_settings = settings; }
    // Showing the bar builds its controls first.
    bool Show(bool show = true) override;
    bool HasControls() const { return m_visible_check != nullptr; }
    // The controls, in the bar's colour and filled from the bound records.
    void EnsureControls();

    void OnChangeFunction(wxCommandEvent& event);
    void OnNewFunction(wxCommandEvent& event);
    void OnChangeUnits(wxCommandEvent& event);
    void OnChangeColor(wxCommandEvent& event);
    void OnChangeVisible(wxCommandEvent& event);
    void SetInputMode(wxCommandEvent& event);
    void OnCustomInputMode(wxCommandEvent& event);

    wxCheckBox* m_visible_check = nullptr;
    wxTextCtrl* m_title_text = nullptr;
    wxButton* m_function_button = nullptr;
    wxTextCtrl* m_ymax_text = nullptr;
    wxTextCtrl* m_ymin_text = nullptr;
    wxButton* m_add_function_button = nullptr;
    wxButton* m_units_button = nullptr;
    wxButton* m_color_button = nullptr;

    CChannelUnitsSettings* p_units_settings = nullptr;
    CChannelUnitsSettings* p_mode_list_settings = nullptr;
    CCompChannelSettings* p_comp_settings = nullptr;
    int m_ch_type = KIND_ANALOG;
    int m_ch_id = -1;
    // The visible flag the bar was bound with, until its check box exists.
    bool m_visible = false;

    // The mapped index of the channel whose bar was used last.
    static int m_current_ch_id;
    // The request to the page: a bar's window id changes (or, from a cleared computed box,
    // deletes) that computed channel; minus a bar's id adds a computed channel fed by
    // m_current_ch_id; -1 asks nothing.
    static int m_ch_fn_change;
    static CDisplaySettings* p_display_settings;

protected:
    void CreateControls() override;

private:
    // The last mode command: 25 mode names.
    static constexpr int LAST_INPUT_MODE_ID = 11539;
    // The input-mode type whose list each channel keeps for itself.
    static constexpr int OWN_LIST_MODE_TYPE = 6;

    bool IsBound() const { return m_ch_id >= 0 && p_units_settings; }
    void FillControls();
    // Mode name `position` of the record on the function button; none beyond the list.
    void ShowModeName(int position);
    void SetButtonLabel(const wxString& label);
    void FillRangeFields();
    void PaintSwatch(wxColour colour);
    // The background of the bar and of every control but the swatch.
    void TintBar(wxColour colour);
    // The tint of an analog input by its short label: "-" none, "i..." a blue shift of the
    // bar's colour, "E..." pale blue.
    void TintAnalogBar(const wxString& label);
};
