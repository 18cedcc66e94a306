// The record behind an item of a settings tree.
#pragma once

#include "CSettingInfo.h"

#include <wx/string.h>
#include <wx/treebase.h>

// A settings file of a tree with its information, read when the record is made, and its
// category; a category node has an empty path.
class CSettingTreeItemData : public wxTreeItemData
{
public:
    CSettingTreeItemData(wxString path, wxString category);
    virtual ~CSettingTreeItemData() = default;

    wxString m_path;
    CSettingInfo m_info;
    wxString m_category;
};
