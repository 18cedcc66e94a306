// The channel lists of the find and event dialogs: the titles in order of mapped index, the
// stored channel selected, and the chosen entry turned back into its channel.
#include "CChannelEntries.h"
#include "ZvoTestFrame.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>

#include <map>
#include <utility>
#include <vector>

namespace {

std::vector<wxString> Entries(const wxItemContainer& list)
{
    std::vector<wxString> entries;
    for (unsigned k = 0; k < list.GetCount(); ++k)
        entries.push_back(list.GetString(k));
    return entries;
}

TEST(ChannelEntries, ListsTheTitlesAndSelectsTheStoredChannel)
{
    auto frame = zvotest::MakeTestFrame(wxT("channels"), wxSize(300, 200));
    auto* combo = new wxComboBox(frame.get(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxArrayString(), wxCB_READONLY);
    auto* choice = new wxChoice(frame.get(), wxID_ANY);
    const std::map<int, wxString> titles = {{129, wxT("Mean")}, {0, wxT("Input 1")}, {128, wxT("Rate")}};
    const struct
    {
        int stored;
        int selected;
    } cases[] = {{0, 0}, {128, 1}, {129, 2}, {77, 0}, {-1, 0}};
    for (wxItemContainer* list : {static_cast<wxItemContainer*>(combo), static_cast<wxItemContainer*>(choice)}) {
        CChannelEntries entries;
        // A list filled before from other channels keeps none of their entries.
        entries.SetTitles({{5, wxT("Old")}, {6, wxT("Older")}});
        entries.FillList(list, 6);
        entries.SetTitles(titles);
        for (const auto& c : cases) {
            entries.FillList(list, c.stored);
            EXPECT_EQ(Entries(*list), (std::vector<wxString>{wxT("Input 1"), wxT("Rate"), wxT("Mean")}));
            EXPECT_EQ(list->GetSelection(), c.selected) << "stored " << c.stored;
        }
        const std::pair<int, int> chosen[] = {{0, 0}, {1, 128}, {2, 129}, {-1, -7}, {3, -7}};
        for (const auto& [entry, mapped] : chosen)
            EXPECT_EQ(entries.MappedIndex(entry, -7), mapped) << "entry " << entry;
        // Without channels the list is empty with nothing selected, and no entry names one.
        entries.SetTitles({});
        entries.FillList(list, 0);
        EXPECT_EQ(list->GetCount(), 0u);
        EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(entries.MappedIndex(0, -1), -1);
    }
}

} // namespace
