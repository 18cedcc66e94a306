// The settings library manager: the settings files of the library folders and of the
// built-in "Settings" folder on the left, the current setting group as a tree on the right.
#pragma once

#include "CFileChooser.h"
#include "CSettingGroup.h"
#include "CZvoDialog.h"

#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/string.h>
#include <wx/treebase.h>
#include <wx/treelist.h>

#include <set>
#include <utility>

#include <sys/types.h>

class CPlxDocument;
class wxCheckBox;
class wxDataViewEvent;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

// Window ids of the manager and its controls.
enum
{
    ID_SETTING_MANAGER_DIALOG = 16611,
    ID_SETMAN_NEW_GROUP = 16612,
    ID_SETMAN_LOAD_GROUP = 16613,
    ID_SETMAN_SAVE_GROUP = 16614,
    ID_SETMAN_ADD_FOLDER = 16615,
    ID_SETMAN_REMOVE_FOLDER = 16616,
    ID_SETMAN_AVAILABLE_TREE = 16617,
    ID_SETMAN_AIM_TEXT = 16618,
    ID_SETMAN_SAVE_SETTING = 16619,
    ID_SETMAN_ADD_SETTING = 16620,
    ID_SETMAN_REMOVE_SETTING = 16621,
    ID_SETMAN_ADD_CATEGORY = 16622,
    ID_SETMAN_GROUP_TREE = 16623,
    ID_SETMAN_UP = 16624,
    ID_SETMAN_DOWN = 16625,
    ID_SETMAN_DEVICE_CHECK = 16626
};

// Modal: the caller hands in the library folders, the current group file and the
// hardware suffix with SetDialogParameters, and takes the folders and the group file
// back with GetDialogParameters after OK. Group files and settings files are written only
// at paths the user chose in a file chooser.
class CSettingManagerDlg : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CSettingManagerDlg);

public:
    CSettingManagerDlg();
    // The settings library and group of the program whose shared application data are in
    // app_support_folder; the current settings are saved from the document.
    CSettingManagerDlg(CPlxDocument* document, const wxString& app_support_folder, wxWindow* parent, wxWindowID id,
                       const wxString& caption, const wxPoint& pos, const wxSize& size, long style);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls() override;

    // Lists the library, loads the group (the questions about missing library folders
    // come here) and makes the group tree a drop target.
    void SetDialogParameters(const wxArrayString& folders, const wxString& group_file, wxString suffix);
    void GetDialogParameters(wxArrayString& folders, wxString& group_file) const;

    // ---- The available settings.
    void UpdateAvailableSettings();
    void AddPathToTree(wxTreeListItem parent, wxString folder);

    // ---- Editing the group.
    void LoadGroup(wxString path);
    // Puts the available list's selected settings file into the group at the point of the
    // group tree (client coordinates; (-1, -1) for the current selection). The number of
    // available items; 0 when the list is empty and nothing was done.
    unsigned AddSettingsToGroup(wxPoint point);
    void OnDeleteSetting();
    void MoveSetting(bool up);

    // The program's own settings folder, listed after the library folders; the
    // application-support folder's "Settings" unless set.
    void SetBuiltInFolder(const wxString& folder) { m_builtin_folder = folder; }
    wxString GetBuiltInFolder() const;
    bool IsInLibrary(const wxString& folder) const;

    wxTreeListCtrl* GetAvailableTree() const { return m_available_tree; }
    wxTreeCtrl* GetGroupTree() const { return m_group_tree; }
    wxTextCtrl* GetAimText() const { return m_aim_text; }
    wxCheckBox* GetDeviceCheck() const { return m_device_check; }
    const CSettingGroup& GetGroup() const { return m_group; }
    const wxString& GetGroupFile() const { return m_group_file; }
    bool IsModified() const { return m_modified; }

    // ---- Handlers.
    void OnSetmanAvailableSettingTreectrlBeginDrag(wxDataViewEvent& event);
    void OnSetmanAvailableSettingTreectrlEndDrag(wxDataViewEvent& event);
    void OnAvailableSetSelChanged(wxTreeListEvent& event);
    void OnSetmanCurrentlistTreectrlDeleteItem(wxTreeEvent& event);
    void OnAddCategory(wxCommandEvent& event);
    void OnAddFolder(wxCommandEvent& event);
    void OnNewGroup(wxCommandEvent& event);
    void OnLoadGroup(wxCommandEvent& event);
    void OnSaveGroup(wxCommandEvent& event);
    void OnSaveSetting(wxCommandEvent& event);
    void OnSetmanAddSettingButtonClick(wxCommandEvent& event);
    void OnSetmanRemoveSettingButtonClick(wxCommandEvent& event);
    void OnSetmanUpButtonClick(wxCommandEvent& event);
    void OnSetmanDownButtonClick(wxCommandEvent& event);
    void OnRemoveFolder(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    using FolderId = std::pair<dev_t, ino_t>;

    void AddFolderItems(wxTreeListItem parent, const wxString& folder, std::set<FolderId>& entered);
    void AskToSaveGroup();
    void ClearGroupTree();
    // The category an item of the group tree stands for: its own, or the text of a
    // category item added here.
    wxString ItemCategory(const wxTreeItemId& item) const;
    wxString GroupPathOf(const wxString& path) const;
    void InsertGroupItem(const wxTreeItemId& target, const wxString& name, const wxString& path,
                         const wxString& category);
    void SyncRootCategories();
    void ShowError(int result);
    // The file the save chooser answers, given `extension`; false when the user cancelled
    // or named no file, which would put a hidden ".<extension>" wherever the chooser stood.
    bool ChooseSaveFile(const CFileChooser::Request& request, const wxString& extension, wxFileName& path);

    wxTreeListCtrl* m_available_tree = nullptr;
    wxTreeCtrl* m_group_tree = nullptr;
    wxTextCtrl* m_aim_text = nullptr;
    wxCheckBox* m_device_check = nullptr;
    wxArrayString m_library_folders;
    wxString m_group_file;
    CSettingGroup m_group;
    unsigned m_category_count = 1;
    bool m_modified = false;
    wxString m_hardware_suffix;
    wxString m_builtin_folder;
    CPlxDocument* m_document = nullptr;
    wxString m_app_support_folder;

    wxDECLARE_EVENT_TABLE();
};
