// The audit trail of a document as read back from its audit file.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

// One line of the audit file: user, time, category and message. A plain value type.
class CAuditDataItem
{
public:
    CAuditDataItem();

    // Empty texts; the time is now.
    void Reset();

    wxString m_user_name;
    // The time text parsed where it allows, otherwise the moment the item was made.
    wxDateTime m_time;
    // The time exactly as read.
    wxString m_time_text;
    // The category name exactly as read.
    wxString m_category;
    wxString m_message;
};

// The entries in file order, and the names of the five audit categories.
class CAuditData
{
public:
    static constexpr int NUM_CATEGORIES = 5;

    // The category names by number: 0 File, 1 Block, 2 Channel, 3 Mark, 4 Settings. They
    // are fixed before any message catalog is loaded, so the file always holds the
    // English words.
    static const wxString m_audit_categories[NUM_CATEGORIES];

    // Replaces the entries by the lines of the audit file: false only for an empty name; a
    // file that cannot be read gives true and no entries.
    bool ReadAuditDataFile(const wxString& filename);

    std::vector<CAuditDataItem> m_items;
};
