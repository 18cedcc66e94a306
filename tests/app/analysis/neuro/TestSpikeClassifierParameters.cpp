// The string form of a spike type, its window order and the type list's edits.
#include "CSpikeClassifierParameters.h"
#include "SpikeTypeList.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>

namespace spikeparamtest {

// Separates the fields of the form that begins with 2; the older form uses commas. Being a
// wxString, it also makes "2" + GS a string concatenation.
const wxString GS(wxUniChar(0x1D));

// The arguments follow the field order of the stored text, maximum before minimum, so a call can
// be read against the string beside it.
CSpikeClassifierParameters SpikeType(double width_max, double width_min, double height_max, double height_min,
                                     const wxColour& colour)
{
    CSpikeClassifierParameters t;
    t.m_width_max = width_max;
    t.m_width_min = width_min;
    t.m_height_max = height_max;
    t.m_height_min = height_min;
    t.m_colour = colour;
    return t;
}

// The bounds are compared exactly, without tolerance. EXPECT rather than ASSERT lets one run
// report each field that differs.
void ExpectSameType(const CSpikeClassifierParameters& a, const CSpikeClassifierParameters& b)
{
    EXPECT_EQ(a.m_width_max, b.m_width_max);
    EXPECT_EQ(a.m_width_min, b.m_width_min);
    EXPECT_EQ(a.m_height_max, b.m_height_max);
    EXPECT_EQ(a.m_height_min, b.m_height_min);
    EXPECT_EQ(a.m_colour, b.m_colour);
}

TEST(SpikeClassifierParameters, TheStringFormWritesWidthsFirstAndReadsBack)
{
    struct Case
    {
        const char* what;
        CSpikeClassifierParameters type;
        wxString text;
        // Kept apart from type because writing can lose digits: 1234567 is written as 1.23457e+06
        // and comes back as 1234570.
        CSpikeClassifierParameters read; // what reading the text gives
    };
    const Case cases[] = {
        {"red", SpikeType(1500, 200, 0.5, 0.1, wxColour(255, 0, 0)),
         "2" + GS + "1500" + GS + "200" + GS + "0.5" + GS + "0.1" + GS + "red",
         SpikeType(1500, 200, 0.5, 0.1, wxColour(255, 0, 0))},
        {"a colour without a name", SpikeType(10, 5, 2, 1, wxColour(10, 20, 30)),
         "2" + GS + "10" + GS + "5" + GS + "2" + GS + "1" + GS + "rgb(10, 20, 30)",
         SpikeType(10, 5, 2, 1, wxColour(10, 20, 30))},
        {"six significant digits", SpikeType(1234567, 0, 1e-7, -2.5, wxColour(0, 0, 255)),
         "2" + GS + "1.23457e+06" + GS + "0" + GS + "1e-07" + GS + "-2.5" + GS + "blue",
         SpikeType(1234570, 0, 1e-7, -2.5, wxColour(0, 0, 255))},
    };
    // German number formatting uses a decimal comma, yet the text must still hold 0.5 with a
    // point, so stored strings do not depend on the locale. A locale that cannot be set is
    // skipped.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        zvotest::ScopedNumericLocale numbers(locale);
        if (!numbers.IsOk())
            continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(wxString(c.what) + " in " + locale);
            EXPECT_EQ(c.type.GetString(), c.text);
            // No case expects -1 or this colour, so a field that SetFromString leaves untouched
            // shows up as a mismatch.
            CSpikeClassifierParameters read = SpikeType(-1, -1, -1, -1, wxColour(1, 2, 3));
            EXPECT_TRUE(read.SetFromString(c.text));
            ExpectSameType(read, c.read);
        }
    }
}

TEST(SpikeClassifierParameters, OlderAndDamagedStringsChangeOnlyWhatTheyHold)
{
    // Four different bounds and an unusual colour make it visible which fields a string left
    // alone.
    const CSpikeClassifierParameters before = SpikeType(9, 8, 7, 6, wxColour(1, 2, 3));
    struct Case
    {
        const char* what;
        wxString text;
        CSpikeClassifierParameters read;
    };
    // The leading number picks the separator: 0 and 1 split at commas, 2 at GS. Splitting "rgb(10,
    // 20, 30)" at commas leaves "rgb(10", which is no colour, so the previous one stays. A number
    // may have a space before it and text after it: " 12.5mV" reads as 12.5, while "abc" and an
    // empty field keep the old bound.
    const Case cases[] = {
        {"the old comma form", "1,300,100,4.5,0.25,black", SpikeType(300, 100, 4.5, 0.25, wxColour(0, 0, 0))},
        {"the old form cuts an rgb colour at its comma", "0,300,100,4.5,0.25,rgb(10, 20, 30)",
         SpikeType(300, 100, 4.5, 0.25, wxColour(1, 2, 3))},
        {"a 2 with commas only is one field", "2,300,100,4.5,0.25,green", before},
        {"an empty text", "", before},
        {"fields that are no numbers keep their bounds", "2" + GS + "abc" + GS + "" + GS + " 12.5mV" + GS,
         SpikeType(9, 8, 12.5, 6, wxColour(1, 2, 3))},
        {"no colour", "2" + GS + "1" + GS + "2" + GS + "3" + GS + "4", SpikeType(1, 2, 3, 4, wxColour(1, 2, 3))},
        {"a colour the toolkit does not know", "2" + GS + "1" + GS + "2" + GS + "3" + GS + "4" + GS + "mauvish",
         SpikeType(1, 2, 3, 4, wxColour(1, 2, 3))},
        {"a hexadecimal colour", "2" + GS + "1" + GS + "2" + GS + "3" + GS + "4" + GS + "#0A141E",
         SpikeType(1, 2, 3, 4, wxColour(10, 20, 30))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSpikeClassifierParameters read = before;
        // The result is true even for an empty text, so it does not tell a caller that anything
        // was read.
        EXPECT_TRUE(read.SetFromString(c.text));
        ExpectSameType(read, c.read);
    }
}

TEST(SpikeClassifierParameters, CheckValuesPutsEachWindowInOrder)
{
    CSpikeClassifierParameters t = SpikeType(100, 300, 2, 2, *wxRED);
    t.CheckValues();
    EXPECT_EQ(t.m_width_max, 300);
    EXPECT_EQ(t.m_width_min, 100);
    EXPECT_EQ(t.m_height_max, 2);
    EXPECT_EQ(t.m_height_min, 2);
    // Each window is ordered by itself: 1 and 0 stay as they are while -1 and 4 change places.
    // Above, the widths were swapped and the equal heights stayed.
    t = SpikeType(1, 0, -1, 4, *wxRED);
    t.CheckValues();
    EXPECT_EQ(t.m_width_max, 1);
    EXPECT_EQ(t.m_height_max, 4);
    EXPECT_EQ(t.m_height_min, -1);
}

TEST(SpikeTypeList, StoredTypesShareOneWorkingRecord)
{
    wxArrayString strings;
    strings.Add("2" + GS + "500" + GS + "100" + GS + "3" + GS + "1" + GS);
    strings.Add("2" + GS + "900");
    strings.Add("2" + GS + "1" + GS + "1" + GS + "1" + GS + "1" + GS + "blue");
    // The count of 2 leaves the third string unread, and the result has one entry more than the
    // count because the grey unsorted type sits at index 0.
    const std::vector<CSpikeClassifierParameters> types = spiketypes::LoadSpikeTypes(strings, 2);
    ASSERT_EQ(types.size(), 3u);
    ExpectSameType(types[0], SpikeType(0, 0, 0, 0, wxColour(192, 192, 192)));
    ExpectSameType(types[1], SpikeType(500, 100, 3, 1, wxColour(255, 0, 0)));
    // "900" gives only the maximum width; the other bounds, 100, 3 and 1, carry over from the
    // string before it.
    ExpectSameType(types[2], SpikeType(900, 100, 3, 1, wxColour(255, 0, 0)));
}

TEST(SpikeTypeList, NewTypesCopyUnsortedInTheirColoursAndDeleteMovesTheRestUp)
{
    // Even with no strings the list holds the unsorted type, so types[0] can be set here.
    std::vector<CSpikeClassifierParameters> types = spiketypes::LoadSpikeTypes({}, 0);
    types[0].m_height_max = 5;
    types[0].m_width_max = 700;
    // Entry k - 1 is the colour of new type k. From the sixth type on, the colour is grey.
    const wxColour colours[] = {wxColour(255, 0, 0),    wxColour(0, 0, 255),   wxColour(0, 255, 0),
                                wxColour(0, 0, 0),      wxColour(0, 255, 255), wxColour(192, 192, 192),
                                wxColour(192, 192, 192)};
    for (size_t k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(spiketypes::AddSpikeType(types), k);
        ExpectSameType(types[k], SpikeType(700, 0, 5, 0, colours[k - 1]));
    }
    // Leaves the unsorted type and three others, red, blue and green, at indexes 1 to 3.
    types.resize(4);
    // The unsorted type cannot be deleted, and an index past the end or below zero is refused with
    // the list unchanged.
    EXPECT_FALSE(spiketypes::DeleteSpikeType(types, 0));
    EXPECT_FALSE(spiketypes::DeleteSpikeType(types, 4));
    EXPECT_FALSE(spiketypes::DeleteSpikeType(types, -1));
    ASSERT_EQ(types.size(), 4u);
    EXPECT_TRUE(spiketypes::DeleteSpikeType(types, 2));
    ASSERT_EQ(types.size(), 3u);
    // Blue was removed from index 2, so green has moved there from index 3.
    EXPECT_EQ(types[2].m_colour, wxColour(0, 255, 0));
}

} // namespace spikeparamtest
