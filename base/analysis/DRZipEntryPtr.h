// An owning pointer to one entry of a zip archive, as a walk over the entries holds it.
#pragma once

#include <wx/zipstrm.h>

// Holds one entry of the toolkit's zip input stream (which hands each entry over to its
// caller); the entry goes when another takes its place or the pointer goes.
class DRZipEntryPtr
{
public:
    explicit DRZipEntryPtr(wxZipEntry* entry = nullptr) : m_entry(entry) {}
    ~DRZipEntryPtr() { delete m_entry; }
    DRZipEntryPtr(const DRZipEntryPtr&) = delete;
    DRZipEntryPtr& operator=(const DRZipEntryPtr&) = delete;

    wxZipEntry* get() const { return m_entry; }
    wxZipEntry* operator->() const { return m_entry; }
    // Gives the entry up to the caller, holding none.
    wxZipEntry* release()
    {
        wxZipEntry* entry = m_entry;
        m_entry = nullptr;
        return entry;
    }
    // Deletes the entry held unless it is entry itself, then holds entry.
    void reset(wxZipEntry* entry = nullptr)
    {
        if (m_entry != entry)
            delete m_entry;
        m_entry = entry;
    }

private:
    wxZipEntry* m_entry;
};
