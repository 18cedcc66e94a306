// A whole number carried by a list entry as its client data.
#pragma once

#include <wx/ctrlsub.h>
#include <wx/string.h>

#include <cstdint>

// The lists that stand for numbers (channels, ranges, letters, device numbers) keep each
// entry's number in the entry itself, so that a sorted or filtered list still reads back
// the number of the entry chosen.
class CListEntryNumber
{
public:
    CListEntryNumber() = delete;

    // The client data that carries `number`.
    static void* Data(int number) { return reinterpret_cast<void*>(static_cast<intptr_t>(number)); }
    // The number entry `item` of the list carries.
    static int At(const wxItemContainer* list, int item)
    {
        return static_cast<int>(reinterpret_cast<intptr_t>(list->GetClientData(static_cast<unsigned>(item))));
    }
    // The number the selected entry carries; `none` while no entry is selected.
    static int Selected(const wxItemContainer* list, int none)
    {
        const int item = list->GetSelection();
        return item == wxNOT_FOUND ? none : At(list, item);
    }
    // The first entry carrying `number`; wxNOT_FOUND when none does.
    static int EntryOf(const wxItemContainer* list, int number)
    {
        for (unsigned item = 0; item < list->GetCount(); ++item) {
            if (At(list, static_cast<int>(item)) == number)
                return static_cast<int>(item);
        }
        return wxNOT_FOUND;
    }
    // `text` appended carrying `number`; the entry's position.
    static int Append(wxItemContainer* list, const wxString& text, int number)
    {
        return list->Append(text, Data(number));
    }
};
