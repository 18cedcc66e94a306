// What the user reads when an entry of a file unpacks past what it may hold.
#pragma once

#include <wx/string.h>

#include <cstdint>

enum class EntryLimitKind
{
    // The size the archive's directory gives the entry.
    DECLARED_SIZE,
    // What the points of the entry's block fill.
    BLOCK_POINTS,
    // The most any text entry holds.
    TEXT_ENTRY,
};

// One sentence naming the entry, the limit and why it holds.
wxString EntryLimitText(const wxString& entry_name, uint64_t limit, EntryLimitKind kind);
