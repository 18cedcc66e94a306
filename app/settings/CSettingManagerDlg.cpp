// CSettingManagerDlg: construction, layout, the available settings and the library folders.
#include "CSettingManagerDlg.h"

#include "CFileChooser.h"
#include "CPlurimondConstants.h"
#include "CSettingTreeItemData.h"
#include "DnDSettingText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/dataview.h>
#include <wx/dirdlg.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(CSettingManagerDlg, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CSettingManagerDlg, CZvoDialog)
    EVT_TREELIST_SELECTION_CHANGED(ID_SETMAN_AVAILABLE_TREE, CSettingManagerDlg::OnAvailableSetSelChanged)
    EVT_TREE_DELETE_ITEM(ID_SETMAN_GROUP_TREE, CSettingManagerDlg::OnSetmanCurrentlistTreectrlDeleteItem)
    EVT_BUTTON(ID_SETMAN_ADD_CATEGORY, CSettingManagerDlg::OnAddCategory)
    EVT_BUTTON(ID_SETMAN_ADD_FOLDER, CSettingManagerDlg::OnAddFolder)
    EVT_BUTTON(ID_SETMAN_NEW_GROUP, CSettingManagerDlg::OnNewGroup)
    EVT_BUTTON(ID_SETMAN_LOAD_GROUP, CSettingManagerDlg::OnLoadGroup)
    EVT_BUTTON(ID_SETMAN_SAVE_GROUP, CSettingManagerDlg::OnSaveGroup)
    EVT_BUTTON(ID_SETMAN_SAVE_SETTING, CSettingManagerDlg::OnSaveSetting)
    EVT_BUTTON(ID_SETMAN_ADD_SETTING, CSettingManagerDlg::OnSetmanAddSettingButtonClick)
    EVT_BUTTON(ID_SETMAN_REMOVE_SETTING, CSettingManagerDlg::OnSetmanRemoveSettingButtonClick)
    EVT_BUTTON(ID_SETMAN_UP, CSettingManagerDlg::OnSetmanUpButtonClick)
    EVT_BUTTON(ID_SETMAN_DOWN, CSettingManagerDlg::OnSetmanDownButtonClick)
    EVT_BUTTON(ID_SETMAN_REMOVE_FOLDER, CSettingManagerDlg::OnRemoveFolder)
    EVT_BUTTON(wxID_OK, CSettingManagerDlg::OnOK)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    // A folder's entries as the listing gives them, hidden ones included, each with whether it
    // is a folder (links asked about what they lead to).
    std::vector<std::pair<wxString, bool>> ListLibraryFolder(const wxString& folder, bool& opened)
    {
        // The result is empty both for an empty folder and for one that can't be read; opened
        // tells the two apart. Entries come in the order readdir gives them, unsorted.
        std::vector<std::pair<wxString, bool>> entries;
        const wxCharBuffer native = folder.fn_str();
        DIR* dir = opendir(native.data());
        opened = dir != nullptr;
        if (!dir)
            return entries;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // These two names stand for the folder itself and its parent; following the parent
            // would lead the walk out of the folder asked for.
            if (name == "." || name == "..")
                continue;
            bool is_folder = entry->d_type == DT_DIR;
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                struct stat status;
                // stat follows the link, so a link to a folder counts as a folder. A link whose
                // target is gone fails the call and is listed as a plain entry.
                is_folder =
                    stat((std::string(native.data()) + "/" + name).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
            }
            entries.emplace_back(wxString(name.c_str(), *wxConvFileName), is_folder);
        }
        closedir(dir);
        return entries;
    }

} // namespace

// Leaves the window unmade and the document null until Create is called; without a document
// OnSaveSetting writes nothing.
CSettingManagerDlg::CSettingManagerDlg() = default;

CSettingManagerDlg::CSettingManagerDlg(CPlxDocument* document, const wxString& app_support_folder, wxWindow* parent,
                                       wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                                       long style)
    : m_document(document), m_app_support_folder(app_support_folder)
{
    // Runs after the member initialisers because Create hands m_app_support_folder on to the
    // group.
    Create(parent, id, caption, pos, size, style);
}

bool CSettingManagerDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                const wxSize& size, long style)
{
    // A group file named without a usable path is looked for where the Settings menu
    // looks for it.
    m_group.SetAppSupportFolder(m_app_support_folder);
    return CreateDialog(parent, id, caption, pos, size, style);
}

// Only the left box has a stretch factor in the row, so a wider dialog gives its extra width to
// the available settings while the group side keeps its own. The member pointers set here are used
// unchecked by the other methods, so the controls must exist before SetDialogParameters is called.
void CSettingManagerDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* halves = new wxBoxSizer(wxHORIZONTAL);
    top->Add(halves, 1, wxEXPAND | wxALL, 5);

    auto* left = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Available settings")), wxVERTICAL);
    halves->Add(left, 1, wxEXPAND, 0);
    left->Add(new wxButton(this, ID_SETMAN_SAVE_SETTING, _("Save Current Settings")), 0, wxALIGN_CENTER_HORIZONTAL);
    left->Add(new wxButton(this, ID_SETMAN_ADD_FOLDER, _("Add Folder to Library")), 0, wxALIGN_CENTER_HORIZONTAL);
    left->Add(new wxButton(this, ID_SETMAN_REMOVE_FOLDER, _("Remove Folder From Library")), 0,
              wxALIGN_CENTER_HORIZONTAL);
    m_available_tree = new wxTreeListCtrl(this, ID_SETMAN_AVAILABLE_TREE, wxDefaultPosition, wxSize(200, 100),
                                          wxTL_SINGLE | wxTL_DEFAULT_STYLE);
    left->Add(m_available_tree, 1, wxEXPAND);
    m_aim_text = new wxTextCtrl(this, ID_SETMAN_AIM_TEXT, wxT("Select a Setting to See it's Aim"), wxDefaultPosition,
                                wxSize(-1, 60), wxTE_MULTILINE);
    left->Add(m_aim_text, 0, wxEXPAND);
    m_device_check = new wxCheckBox(this, ID_SETMAN_DEVICE_CHECK, _("Use Device Specific Settings Files"));
    m_device_check->SetValue(true);
    left->Add(m_device_check, 0, wxEXPAND);

    auto* middle = new wxBoxSizer(wxVERTICAL);
    halves->Add(middle, 0, wxALIGN_CENTER_VERTICAL);
    auto* add = new wxButton(this, ID_SETMAN_ADD_SETTING, wxT("=>"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    add->SetDefault();
    middle->Add(add, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    middle->Add(
        new wxButton(this, ID_SETMAN_REMOVE_SETTING, wxT("  X  "), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
        wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* right = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Current Setting Group")), wxVERTICAL);
    halves->Add(right, 0, wxEXPAND, 0);
    auto* files = new wxBoxSizer(wxHORIZONTAL);
    right->Add(files, 0, 0);
    auto* new_group =
        new wxButton(this, ID_SETMAN_NEW_GROUP, _("New"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    new_group->SetDefault();
    files->Add(new_group, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    files->Add(new wxButton(this, ID_SETMAN_LOAD_GROUP, _("Load"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 1,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
    files->Add(new wxButton(this, ID_SETMAN_SAVE_GROUP, _("&Save"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 1,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
    right->Add(new wxButton(this, ID_SETMAN_ADD_CATEGORY, _("Add Category")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    m_group_tree = new wxTreeCtrl(this, ID_SETMAN_GROUP_TREE, wxDefaultPosition, wxSize(150, 100),
                                  wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    right->Add(m_group_tree, 1, wxEXPAND);
    auto* moves = new wxBoxSizer(wxHORIZONTAL);
    right->Add(moves, 0, wxALIGN_CENTER_HORIZONTAL);
    moves->Add(new wxButton(this, ID_SETMAN_UP, _("Up")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    moves->Add(new wxButton(this, ID_SETMAN_DOWN, _("Down")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);

    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);

    // The tree list has no drag events of its own; its view's carry the gesture.
    wxDataViewCtrl* view = m_available_tree->GetDataView();
    // These handlers are bound here and not in the event table because the view is made inside the
    // tree list, under no id of this dialog's own.
    view->Bind(wxEVT_DATAVIEW_ITEM_BEGIN_DRAG, &CSettingManagerDlg::OnSetmanAvailableSettingTreectrlBeginDrag, this);
    view->Bind(wxEVT_DATAVIEW_ITEM_DROP, &CSettingManagerDlg::OnSetmanAvailableSettingTreectrlEndDrag, this);
    // A data view reports the start of a drag only once it has been made a drag source.
    view->EnableDragSource(wxDF_UNICODETEXT);
    // Gives the group tree its hidden root, the parent of each top-level item, so that categories
    // and settings can be added before a group has been loaded. It needs m_group_tree, created
    // above.
    ClearGroupTree();
}

void CSettingManagerDlg::SetDialogParameters(const wxArrayString& folders, const wxString& group_file, wxString suffix)
{
    // The suffix has to be in place before LoadGroup, which passes it to the group's LoadFile.
    m_hardware_suffix = suffix;
    m_library_folders = folders;
    UpdateAvailableSettings();
    LoadGroup(group_file);
    // LoadGroup clears the name when the file can't be loaded. Setting it again keeps the caller's
    // name, so GetDialogParameters hands it back even after a failed load.
    m_group_file = group_file;
    // The tree takes over the drop target and deletes it.
    m_group_tree->SetDropTarget(new DnDSettingText(this));
}

void CSettingManagerDlg::GetDialogParameters(wxArrayString& folders, wxString& group_file) const
{
    // The folders come back as edited, including missing ones the user chose to keep in the list.
    folders = m_library_folders;
    group_file = m_group_file;
}

wxString CSettingManagerDlg::GetBuiltInFolder() const
{
    // A folder set with SetBuiltInFolder wins; an empty one means the default below.
    if (!m_builtin_folder.empty())
        return m_builtin_folder;
    return m_app_support_folder + wxFileName::GetPathSeparator() + wxT("Settings");
}

// Rebuilds the whole list from disk: first the library folders in their order, then the built-in
// folder. Missing library folders are asked about one at a time, so a call can open several
// message boxes and can shorten m_library_folders.
void CSettingManagerDlg::UpdateAvailableSettings()
{
    m_available_tree->DeleteAllItems();
    // DeleteAllItems removes the rows but keeps the columns, so these are added on the first call
    // only.
    if (m_available_tree->GetColumnCount() == 0) {
        m_available_tree->AppendColumn(_("Name"), 160, wxALIGN_LEFT, 0);
        m_available_tree->AppendColumn(_("Difficulty"), 70, wxALIGN_LEFT, 0);
    }
    const wxString builtin = GetBuiltInFolder();
    const wxTreeListItem root = m_available_tree->GetRootItem();
    // Set when the text of the built-in folder's path contains a library folder, as
    // /opt/app/Settings contains /opt/app. The built-in folder then gets no top-level item of its
    // own.
    bool covered = false;
    // The step is left out of the loop head because a removal must not advance: after RemoveAt(1)
    // the former entry 2 stands at 1 and still has to be looked at.
    for (size_t i = 0; i < m_library_folders.size();) {
        const wxString folder = m_library_folders[i];
        // An empty entry stays in the list but is not shown. It must be passed over before the
        // Contains test, since an empty text is found in every path and would mark the built-in
        // folder as covered.
        if (folder.empty()) {
            ++i;
            continue;
        }
        if (builtin.Contains(folder))
            covered = true;
        if (wxFileName::DirExists(folder)) {
            AddPathToTree(root, folder);
            ++i;
            continue;
        }
        wxMessageDialog question(
            nullptr, wxString::Format(_("Invalid path:%s\n Would you like to Remove it from the list"), folder),
            _("Invalid Path Message"), wxYES_NO);
        if (question.ShowModal() == wxID_YES)
            m_library_folders.RemoveAt(i);
        else
            ++i;
    }
    if (!covered && wxFileName::DirExists(builtin))
        AddPathToTree(root, builtin);
    m_available_tree->Expand(root);
}

// Starts a walk with an empty set of entered folders. The set lives for this one call, so two
// library folders that overlap are each listed in full.
void CSettingManagerDlg::AddPathToTree(wxTreeListItem parent, wxString folder)
{
    wxLogNull quiet;
    std::set<FolderId> entered;
    AddFolderItems(parent, folder, entered);
}

// Each real folder is entered once per walk (by its device and inode), so a link back to a
// folder above ends the walk instead of running on without end.
void CSettingManagerDlg::AddFolderItems(wxTreeListItem parent, const wxString& folder, std::set<FolderId>& entered)
{
    struct stat status;
    // stat follows links, so a linked folder is identified by its target. A path that is gone or
    // is no folder adds nothing to the list.
    if (stat(folder.fn_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return;
    if (!entered.insert(FolderId(status.st_dev, status.st_ino)).second)
        return;
    bool opened = false;
    const auto entries = ListLibraryFolder(folder, opened);
    if (!opened)
        return;
    // A folder named with a closing separator still shows its own name.
    wxString named = folder;
    // wxFileName takes the part after the last separator as the name, so "/data/Sets/" would show
    // an empty one; cut to "/data/Sets" it shows "Sets". The length test leaves a lone "/" as it
    // is.
    while (named.length() > 1 && named.EndsWith(wxFileName::GetPathSeparator()))
        named.RemoveLast();
    // The folder's item is needed as the parent of what follows, so it is added before anyone
    // knows whether the folder holds a setting; the end of the method takes it out again if not.
    // Its empty path marks it as a folder.
    const wxTreeListItem item = m_available_tree->AppendItem(parent, wxFileName(named).GetName(), -1, -1,
                                                             new CSettingTreeItemData(wxString(), wxString()));
    for (const auto& entry : entries) {
        const wxString path = folder + wxFileName::GetPathSeparator() + entry.first;
        const wxString ext = wxFileName(path).GetExt();
        // The extension is compared without regard to case, so "One.ZVOSET" is listed too. A
        // folder with this extension is not read as a settings file.
        if (ext.CmpNoCase(wxT("zvoset")) == 0 && !entry.second) {
            auto* data = new CSettingTreeItemData(path, wxString());
            // A file whose information could not be read is left out. Its data has not been given
            // to the tree yet, so it has to be deleted here; once appended, the tree owns it.
            if (!data->m_info.m_info_read) {
                delete data;
                continue;
            }
            const wxTreeListItem setting = m_available_tree->AppendItem(item, wxFileName(path).GetName(), -1, -1, data);
            // Column 1 is the Difficulty column added in UpdateAvailableSettings.
            m_available_tree->SetItemText(setting, 1, wxString::Format(wxT("%d"), data->m_info.m_difficulty));
        } else if (ext.empty() && entry.second) {
            // Only folders without an extension are entered: "Sets" is walked, "Sets.old" is
            // passed over.
            AddFolderItems(item, path, entered);
        }
    }
    // Sub-folders have already removed their own items if they held nothing, so an item without
    // children here means no readable setting anywhere below this folder. AddSettingsToGroup
    // relies on this: an item without children is a setting.
    if (!m_available_tree->GetFirstChild(item).IsOk())
        m_available_tree->DeleteItem(item);
}

void CSettingManagerDlg::OnAvailableSetSelChanged(wxTreeListEvent&)
{
    // The text stands when nothing is selected or the item carries no settings data; an item with
    // an empty aim gets the translated text below.
    wxString aim = wxT("No Info available");
    const wxTreeListItem selected = m_available_tree->GetSelection();
    if (selected.IsOk())
        if (const auto* data = dynamic_cast<const CSettingTreeItemData*>(m_available_tree->GetItemData(selected)))
            aim = data->m_info.m_aim;
    if (aim.empty()) {
        m_aim_text->SetValue(_("No Info available"));
        return;
    }
    // Trim changes the string itself: true cuts the white space at the end, false that at the
    // start.
    aim.Trim(true).Trim(false);
    m_aim_text->SetValue(aim);
}

// Adds only the new folder's items instead of rebuilding the list, so no questions about missing
// folders come up. The new item stands after the built-in folder's until the next
// UpdateAvailableSettings, which lists the built-in folder last.
void CSettingManagerDlg::OnAddFolder(wxCommandEvent&)
{
    CFileChooser::Request request;
    request.choose_folder = true;
    request.message = wxDirSelectorPromptStr;
    request.style = wxDD_DEFAULT_STYLE;
    const CFileChooser::Answer answer = CFileChooser::Choose(this, request);
    if (answer.result != wxID_OK)
        return;
    const wxString& path = answer.path;
    m_library_folders.Add(path);
    if (!path.empty())
        AddPathToTree(m_available_tree->GetRootItem(), path);
}

void CSettingManagerDlg::OnRemoveFolder(wxCommandEvent&)
{
    wxSingleChoiceDialog chooser(nullptr, _("Choose the folder to remove from the Library"),
                                 _("Settings Library Manager Dialog"), m_library_folders);
    if (chooser.ShowModal() == wxID_OK) {
        // Removal goes by position and not by text, so of two equal entries only the chosen one
        // leaves the list.
        const int chosen = chooser.GetSelection();
        if (chosen >= 0 && static_cast<size_t>(chosen) < m_library_folders.size())
            m_library_folders.RemoveAt(static_cast<size_t>(chosen));
    }
    // Runs after a cancel as well, so the list is read afresh from disk either way.
    UpdateAvailableSettings();
}

void CSettingManagerDlg::OnSaveSetting(wxCommandEvent&)
{
    // A name with another extension gets the settings file's instead.
    wxFileName path;
    if (!ChooseSaveFile(CFileChooser::FileRequest(_("Choose a file"), _("CurrentSet"), _("Settings(*.zvoset)|*.zvoset"),
                                                  wxFD_SAVE | wxFD_OVERWRITE_PROMPT, CFileChooser::Extension::REPLACE),
                        wxT("zvoset"), path))
        return;
    if (!m_document)
        return;
    const int result = m_document->SaveFile(path.GetFullPath(), true, false);
    // Zero means the file was written; another value is an error code for ShowError. The folder
    // joins the library only after a successful save, and must do so before the update below,
    // which would not find the new file otherwise.
    if (result != 0)
        ShowError(result);
    else if (!IsInLibrary(path.GetPath()))
        // A setting saved outside the library would not be listed: its folder joins the
        // library, as "Add Folder to Library" adds one.
        m_library_folders.Add(path.GetPath());
    UpdateAvailableSettings();
}

// Asks for a file and leaves it in path with the given extension, so that "Mine.txt" saved as a
// setting becomes "Mine.zvoset". Use path only when the result is true: it has already been
// overwritten when an answer without a name is turned down.
bool CSettingManagerDlg::ChooseSaveFile(const CFileChooser::Request& request, const wxString& extension,
                                        wxFileName& path)
{
    const CFileChooser::Answer answer = CFileChooser::Choose(this, request);
    if (answer.result != wxID_OK)
        return false;
    path.Assign(answer.path);
    if (path.GetName().empty())
        return false;
    path.SetExt(extension);
    return true;
}

// The folder is a library folder or the built-in one, or lies below one of them.
bool CSettingManagerDlg::IsInLibrary(const wxString& folder) const
{
    // Both sides end in a separator, so the comparison stops at whole folder names: "/data/Sets/"
    // is no beginning of "/data/Sets2/", but it is one of "/data/Sets/New/" and of itself. Paths
    // are compared as text; links are not followed.
    const wxString inside = wxFileName::DirName(folder).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    // Works on a copy, so that the built-in folder does not end up in the library list handed back
    // to the caller.
    wxArrayString listed = m_library_folders;
    listed.Add(GetBuiltInFolder());
    for (const wxString& entry : listed) {
        // A folder that is missing lists nothing, so it can't count as holding the setting.
        if (entry.empty() || !wxFileName::DirExists(entry))
            continue;
        const wxString top = wxFileName::DirName(entry).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
        if (inside.StartsWith(top))
            return true;
    }
    return false;
}

void CSettingManagerDlg::ShowError(int result)
{
    // Takes the nonzero result of SaveFile or WriteFile. Trim cuts white space at the end of the
    // message.
    wxString message = CPlurimondConstants::GetError(result);
    message.Trim();
    wxMessageDialog box(this, message, _("Settings Library Manager Dialog"), wxOK | wxICON_ERROR);
    box.ShowModal();
}

void CSettingManagerDlg::OnSetmanAvailableSettingTreectrlBeginDrag(wxDataViewEvent& event)
{
    // The toolkit's own drag and drop carries the gesture; what is added on the drop is
    // the list's selection, so the dragged text holds nothing.
    event.Veto();
    wxTextDataObject text(wxString{});
    // The source refers to the text object without owning it. DoDragDrop returns only when the
    // drag has ended, so both can live on the stack. A drop on the group tree goes to the target
    // set in SetDialogParameters.
    wxDropSource source(text, this);
    source.DoDragDrop(wxDrag_AllowMove);
}

void CSettingManagerDlg::OnSetmanAvailableSettingTreectrlEndDrag(wxDataViewEvent& event)
{
    // Leaves the drop to the view's default handling; settings enter the group through the group
    // tree's drop target.
    event.Skip();
}

// Nothing to free here: the tree deletes an item's data together with the item.
void CSettingManagerDlg::OnSetmanCurrentlistTreectrlDeleteItem(wxTreeEvent&) {}
