// The window-function lists: which value each column of a window's value row shows.
#include "CDataModule.h"

#include "CPlurimondConstants.h"

#include <wx/arrstr.h>
#include <wx/intl.h>

namespace {

// The entry of menu command fn_id in a catalogue of `count` categories, each text "name;f0,f1,..."
// with its command ids from starts[c] up to starts[c + 1]. An id in no category gives an entry
// of no category and no name.
FN_STRUCT WindowFunctionEntry(int fn_id, const wxString* categories, const int* starts, int count)
{
    FN_STRUCT entry;
    entry.category_index = -1;
    for (int c = 0; c < count; ++c) {
        if (fn_id < starts[c] || fn_id >= starts[c + 1])
            continue;
        // Name 0 is the category's; a trailing "," gives no name.
        const wxArrayString names = CPlurimondConstants::SplitCategoryRow(wxGetTranslation(categories[c]));
        const size_t at = static_cast<size_t>(fn_id - starts[c] + 1);
        entry.category_index = c;
        entry.subtype_index = fn_id - starts[c];
        entry.function_name = at < names.size() ? names[at] : names.empty() ? wxString() : names.Last();
        return entry;
    }
    entry.subtype_index = 0;
    return entry;
}

void AddReplaceWindowFunction(std::vector<FN_STRUCT>& list, const FN_STRUCT& entry, int fn_id, int column)
{
    const bool in_list = column >= 0 && static_cast<size_t>(column) < list.size();
    if (fn_id == -1) {
        if (in_list)
            list.erase(list.begin() + column);
        return;
    }
    if (!in_list) {
        list.push_back(entry);
        return;
    }
    FN_STRUCT& kept = list[static_cast<size_t>(column)];
    kept.category_index = entry.category_index;
    kept.subtype_index = entry.subtype_index;
    kept.function_name = entry.function_name;
}

} // namespace

void CDataModule::AddReplaceAwinFn(int fn_id, int column)
{
    const FN_STRUCT entry =
        WindowFunctionEntry(fn_id, CPlurimondConstants::A_fn_Categories, CPlurimondConstants::A_fn_MENU_ID_START,
                            CPlurimondConstants::NUM_A_FN_CATEGORIES);
    AddReplaceWindowFunction(m_awin_functions, entry, fn_id, column);
}

void CDataModule::AddReplaceXYwinFn(int fn_id, int column)
{
    const FN_STRUCT entry =
        WindowFunctionEntry(fn_id, CPlurimondConstants::XY_fn_Categories, CPlurimondConstants::XY_fn_MENU_ID_START,
                            CPlurimondConstants::NUM_XY_FN_CATEGORIES);
    AddReplaceWindowFunction(m_xy_functions, entry, fn_id, column);
}

void CDataModule::AddReplaceOnlineXYwinFn(int fn_id, int column)
{
    const FN_STRUCT entry =
        WindowFunctionEntry(fn_id, CPlurimondConstants::XY_fn_Categories, CPlurimondConstants::XY_fn_MENU_ID_START,
                            CPlurimondConstants::NUM_XY_FN_CATEGORIES);
    AddReplaceWindowFunction(m_online_xy_functions, entry, fn_id, column);
}

void CDataModule::AddReplaceFFTwinFn(int fn_id, int column)
{
    const FN_STRUCT entry =
        WindowFunctionEntry(fn_id, CPlurimondConstants::FFT_fn_Categories, CPlurimondConstants::FFT_fn_MENU_ID_START,
                            CPlurimondConstants::NUM_FFT_FN_CATEGORIES);
    AddReplaceWindowFunction(m_fft_functions, entry, fn_id, column);
}
