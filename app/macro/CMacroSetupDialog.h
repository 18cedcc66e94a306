// The "Macros" page of the preferences: the macro editor.
#pragma once

#include "CMacroEditModel.h"
#include "CZvoPanel.h"

#include <array>
#include <functional>
#include <vector>

class CMacroActionPanel;
struct CMacroFileNames;
class CMacroApplicationPanel;
class CMacroColorPanel;
class CMacroDoutPanel;
class CMacroGeneralPanel;
class CMacroImagePanel;
class CMacroLoopPanel;
class CMacroMessagePanel;
class CMacroSheetPanel;
class CMacroStepPage;
class CMacroTextPanel;
class CMacroVariablePanel;
class CMacroWaitPanel;
class CPlxDocument;
class CmacroStimulatorPanel;
class cmacroconditionalpanel;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxCommandEvent;
class wxHtmlWindow;
class wxListBox;
class wxSplitterWindow;
class wxStaticText;
class wxTextCtrl;

// The user keeps the document's macros here: creates, renames and deletes them, sees the
// steps of the current one with the nesting of its loops and conditional blocks, prepares
// a step by choosing its category, sets it on the category's command page with the
// add-mark controls, and adds, updates, removes and moves steps. Everything is done on a
// copy that goes back to the document only through GetDialogParameters, after OK.
//
// The controls' handlers are bound to the controls themselves: the command pages' window
// ids overlap the editor's own, so an id names no control here.
class CMacroSetupDialog : public CZvoPanel
{
    wxDECLARE_DYNAMIC_CLASS(CMacroSetupDialog);

public:
    static constexpr int CATEGORY_COUNT = 14;
    // The entry of the help texts that describes the editor itself.
    static constexpr int GENERAL_HELP = 14;

    enum
    {
        ID_MACRO_COMBO = 10001,
        ID_RENAME = 10002,
        ID_NEW = 10003,
        ID_DELETE = 10004,
        ID_MANAGE_MEDIA = 10006,
        ID_IMPORT_SHEET = 10007,
        ID_DELETE_SHEET = 10008,
        ID_IMPORT_STIM = 10009,
        ID_DELETE_STIM = 10010,
        ID_MACRO_NAME = 10011,
        ID_STEP_LIST = 10012,
        ID_ADD = 10015,
        ID_UPDATE = 10016,
        ID_REMOVE = 10017,
        ID_UP = 10018,
        ID_DOWN = 10019,
        ID_ADD_MARK = 10020,
        ID_MARK_TEXT = 10021,
        ID_HELP_WINDOW = 10022,
        ID_LEFT_PANEL = 10023,
        ID_RIGHT_PANEL = 10024,
        ID_CATEGORY_LIST = 10025,
        ID_SPLITTER = 10026,
        ID_IMPORT = 10027,
        ID_EXPORT = 10028,
    };

    CMacroSetupDialog();
    // `document` may be null; the page then works on the document it is filled from.
    CMacroSetupDialog(wxWindow* parent, CPlxDocument* document, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // A copy of the document's macros; the first one is shown.
    void SetDialogParameters(CPlxDocument* document);
    // The shown step is stored, then the document's macros are replaced by the copy.
    void GetDialogParameters(CPlxDocument* document);
    // Called with the position of each macro deleted on the page, so that the dialog can
    // move the events' macro actions with the list.
    void SetMacroDeletedHandler(std::function<void(int)> handler) { m_macro_deleted = std::move(handler); }

    void UpdateMacroList();
    void SetMacroListBox();
    // The document's macro folder file names and stimulator names; empty lists and the
    // start-up names without a document.
    const CMacroFileNames& MacroFiles() const;
    const CStimulatorNames& StimulatorNames() const;
    bool CheckMacro();
    void HideAllPanelsExcept(int category);
    void LoadMacroObject(CMacroObject* step);
    void SaveMacroObject(CMacroObject* step);
    void LoadCurrentMacroObject();
    void SaveCurrentMacroObject();
    void SaveCurrentMacro();
    void LoadCurrentMacro(int step);
    // The page of a category, null outside 0 to 13.
    CMacroStepPage* PageOf(int category) const;

    void OnOpListboxSelected(wxCommandEvent& event);
    void OnMacroCurComboboxSelected(wxCommandEvent& event);
    void OnMacroRenameButtonClick(wxCommandEvent& event);
    void OnMacroNewButtonClick(wxCommandEvent& event);
    void OnMacroDeleteButtonClick(wxCommandEvent& event);
    void OnMacroListboxSelected(wxCommandEvent& event);
    void OnAddStateButtonClick(wxCommandEvent& event);
    void OnSaveStateButtonClick(wxCommandEvent& event);
    void OnDeleteStateButtonClick(wxCommandEvent& event);
    void OnUpButtonClick(wxCommandEvent& event);
    void OnDownButtonClick(wxCommandEvent& event);

    // ---- Macro files and the macro-sheet folder (CMacroSetupDialogFiles.cpp).
    void OnMacroExportButtonClick(wxCommandEvent& event);
    void OnMacroImportButtonClick(wxCommandEvent& event);
    void OnImportSheetButtonClick(wxCommandEvent& event);
    // Opens the media manager; the name lists are refilled by what it did.
    void OnManageFilesButtonClick(wxCommandEvent& event);
    void OnDeleteSheetButtonClick(wxCommandEvent& event);
    void OnImportStimFileButtonClick(wxCommandEvent& event);
    void OnDeleteStimFileButtonClick(wxCommandEvent& event);

    wxSplitterWindow* m_splitter = nullptr;
    wxPanel* m_left_panel = nullptr;
    wxPanel* m_right_panel = nullptr;
    wxComboBox* m_macro_combo = nullptr;
    wxListBox* m_category_list = nullptr;
    wxStaticText* m_macro_name_label = nullptr;
    wxListBox* m_step_list = nullptr;
    wxBoxSizer* m_page_sizer = nullptr;
    wxCheckBox* m_add_mark_check = nullptr;
    wxTextCtrl* m_mark_text = nullptr;
    CMacroWaitPanel* m_wait_page = nullptr;
    CMacroTextPanel* m_text_page = nullptr;
    CMacroGeneralPanel* m_general_page = nullptr;
    CmacroStimulatorPanel* m_stimulator_page = nullptr;
    CMacroDoutPanel* m_dout_page = nullptr;
    CMacroImagePanel* m_image_page = nullptr;
    CMacroSheetPanel* m_sheet_page = nullptr;
    CMacroLoopPanel* m_loop_page = nullptr;
    CMacroColorPanel* m_color_page = nullptr;
    CMacroVariablePanel* m_variable_page = nullptr;
    cmacroconditionalpanel* m_conditional_page = nullptr;
    wxHtmlWindow* m_help_window = nullptr;
    CMacroMessagePanel* m_message_page = nullptr;
    CMacroApplicationPanel* m_application_page = nullptr;
    CMacroActionPanel* m_keyboard_page = nullptr;
    wxButton* m_update_button = nullptr;
    wxButton* m_remove_button = nullptr;
    wxButton* m_add_button = nullptr;
    wxButton* m_delete_sheet_button = nullptr;
    wxButton* m_rename_button = nullptr;
    wxButton* m_delete_button = nullptr;
    wxButton* m_export_button = nullptr;
    wxButton* m_import_stim_button = nullptr;
    wxButton* m_delete_stim_button = nullptr;
    wxButton* m_new_button = nullptr;
    wxButton* m_import_button = nullptr;
    wxButton* m_manage_media_button = nullptr;
    wxButton* m_import_sheet_button = nullptr;
    wxButton* m_up_button = nullptr;
    wxButton* m_down_button = nullptr;

    // The copy being edited, the current macro and step, and the step Add inserts.
    CMacroEditModel m_editor;
    // The copy itself, as the events page reads it for its macro names.
    std::vector<CMacroSequence>& m_macros = m_editor.m_macros;
    // The category of the step last loaded into or stored from a page; -1 none yet.
    int m_shown_category = -1;
    // The help entry the help window shows.
    int m_shown_help = -1;
    // The document the file buttons work in.
    CPlxDocument* m_document = nullptr;

protected:
    void CreateControls() override;

private:
    void CreateTopRow(wxBoxSizer* column);
    void CreateFileRow(wxBoxSizer* column);
    void CreateLeftPane();
    void CreateRightPane();
    void CreatePages(wxWindow* parent);
    void BindHandlers();
    // Asks for the name and appends the macro; false when the user cancelled.
    bool NewMacro();
    void ShowHelp(int entry);
    void EnableStepButtons(bool update_and_remove, bool add);
    // The chosen path of a file dialog of the page; empty when the user cancelled.
    wxString ChoosePath(const wxString& file_name, const wxString& wildcard, long style);
    // Copies one chosen file of the kind `wildcard` into the macro-sheet folder; the
    // closing text (none when empty) is shown once after a copy.
    void ImportIntoSheetFolder(const wxString& message, const wxString& wildcard, const wxString& closing);
    // Offers the names of `listed`, one of the document's name lists (refilled first), and
    // deletes the chosen files from the macro-sheet folder.
    void DeleteFromSheetFolder(const wxArrayString& listed);

    std::array<CMacroStepPage*, CATEGORY_COUNT> m_pages{};
    // True while the shown page holds the current step, as loaded: the stores made without
    // Update (OK, New, Rename) write the page into that step only then, never the values a
    // category choice has put there for a new step.
    bool m_page_shows_current_step = false;
    std::function<void(int)> m_macro_deleted;
};
