// A scoped owner of one entry of the toolkit's zip streams.
#pragma once

#include <wx/zipstrm.h>

// Holds the entry a zip input stream handed out, so that each entry fetched is owned until
// the next one replaces it and the last one goes with the owner.
class MyZipEntryPtr
{
public:
    explicit MyZipEntryPtr(wxZipEntry* entry = nullptr) : m_entry(entry) {}
    ~MyZipEntryPtr() { delete m_entry; }
    MyZipEntryPtr(const MyZipEntryPtr&) = delete;
    MyZipEntryPtr& operator=(const MyZipEntryPtr&) = delete;

    // Deletes the entry held unless it is the same one, then holds entry.
    void reset(wxZipEntry* entry = nullptr)
    {
        if (entry != m_entry) {
            delete m_entry;
            m_entry = entry;
        }
    }
    wxZipEntry* get() const { return m_entry; }
    wxZipEntry* operator->() const { return m_entry; }
    wxZipEntry& operator*() const { return *m_entry; }
    explicit operator bool() const { return m_entry != nullptr; }

private:
    wxZipEntry* m_entry;
};
