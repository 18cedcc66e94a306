// The text-import settings: defaults and copies, and their text form in the entry
// "import.txt" of a data file.
#include "CTextImportParameters.h"

#include "ZvoTestSupport.h"

#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The checks are EXPECT, not ASSERT, so one run reports all fields that differ. A failure names a
// line in here, not the calling test.
void ExpectDefaults(const CTextImportParameters& p)
{
    EXPECT_EQ(p.m_import_mode, 2);
    EXPECT_TRUE(p.m_file_name.empty());
    EXPECT_EQ(p.m_block_speed, 100.0f);
    EXPECT_EQ(p.m_num_import_channels, 1);
    EXPECT_EQ(p.m_first_channel, 0);
    EXPECT_EQ(p.m_start_row, 1);
    EXPECT_EQ(p.m_start_column, 1);
    EXPECT_TRUE(p.m_delimiters.empty());
    EXPECT_EQ(p.m_num_preview_lines, 0);
    EXPECT_TRUE(p.m_titles.empty());
    EXPECT_TRUE(p.m_units.empty());
    EXPECT_TRUE(p.m_needs_preset);
    EXPECT_EQ(p.m_file_speed, 100.0f);
    EXPECT_EQ(p.m_decimal_char, L'.');
    EXPECT_EQ(p.m_discontinuous, 0);
}

TEST(TextImportParameters, ResetRestoresTheDefaultsAndCopiesAreIndependent)
{
    CTextImportParameters p;
    ExpectDefaults(p);
    p.m_import_mode = 3;
    p.m_file_name = "/data/run.txt";
    p.m_titles = {"ECG", "BP"};
    p.m_units = {"mV", "mmHg"};
    p.m_needs_preset = false;
    p.m_decimal_char = L',';
    // The copy is taken before the original's title changes, so "ECG" in the copy shows that the
    // titles are not shared.
    CTextImportParameters copy(p);
    p.m_titles[0] = "changed";
    EXPECT_EQ(copy.m_titles[0], "ECG");
    EXPECT_EQ(copy.m_units[1], "mmHg");
    EXPECT_FALSE(copy.m_needs_preset);
    EXPECT_EQ(copy.m_decimal_char, L',');
    // Self-assignment must not clear the strings and vectors before they are copied.
    copy = copy;
    EXPECT_EQ(copy.m_file_name, "/data/run.txt");
    // The copy holds non-default values at this point, so a field that Reset forgets shows up in
    // the check.
    copy.Reset();
    ExpectDefaults(copy);
}

std::string WrittenText(const CTextImportParameters& p)
{
    wxMemoryOutputStream out;
    // ASSERT cannot be used in a function that returns a value, because it expands to a plain
    // return. A failed write is therefore recorded and the text still returned.
    EXPECT_EQ(p.WriteFile(out), 0);
    return zvotest::BytesOf(out);
}

// The record read back from an entry "import.txt" holding the text.
CTextImportParameters ReadText(const std::string& text)
{
    wxMemoryOutputStream bytes;
    {
        wxZipOutputStream zip(bytes);
        zip.PutNextEntry(wxT("import.txt"));
        zip.Write(text.data(), text.size());
        // Close writes the zip directory into the memory stream, so it has to come before the
        // bytes are read.
        zip.Close();
    }
    wxMemoryInputStream in(bytes);
    wxZipInputStream zip(in);
    // GetNextEntry opens the entry for reading, and the caller owns the object it returns.
    // ReadFile then sees the end of the entry as the end of its input.
    std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
    EXPECT_TRUE(entry);
    CTextImportParameters p;
    // The old title must be gone after reading. It would survive if ReadFile only added to the
    // record or left missing fields alone.
    p.m_titles = {"left over"};
    EXPECT_EQ(p.ReadFile(zip), 0);
    return p;
}

TEST(TextImportParameters, AResetRecordIsFourLines)
{
    // The setting line holds mode, channel count, start row, start column, block speed and file
    // speed, then the first channel and the time flag. Empty title and unit lists write no section
    // at all.
    EXPECT_EQ(WrittenText(CTextImportParameters()),
              "BEGIN_TEXT_IMPORT_PARAMETERS\n"
              "TEXT_IMPORT_SETTING1^ 2^ 1^ 1^ 1^ 100.0000000000000000^ 100.0000000000000000^ 0^ 0^ \n"
              "TEXT_IMPORT_SETTING_DELIMITERS^ \n"
              "END_TEXT_IMPORT_PARAMETERS\n");
}

TEST(TextImportParameters, TheStoredFieldsComeBackAndTheOthersAreReset)
{
    CTextImportParameters p;
    p.m_import_mode = 3;
    p.m_file_name = "/data/run.txt";
    p.m_block_speed = 200;
    p.m_num_import_channels = 4;
    p.m_first_channel = 2;
    p.m_start_row = 3;
    p.m_start_column = 0;
    p.m_num_preview_lines = 13;
    // These titles cover the difficult cases: a line break, an empty string and the caret that
    // stands for a line break in the file. The empty last unit checks that the list keeps its
    // length.
    p.m_titles = {"ECG", "two\nlines", "", "a^b"};
    p.m_units = {"mV", "mmHg", "Volts", ""};
    p.m_needs_preset = false;
    p.m_file_speed = 150;
    p.m_decimal_char = L',';
    p.m_discontinuous = 1;
    // Delimiters that begin or end with a blank or tab would be lost if the stored line were
    // trimmed. The empty set must come back empty too.
    for (const char* delimiters : {"\t,", " ,", " \t,;:", ""}) {
        SCOPED_TRACE(delimiters);
        p.m_delimiters = delimiters;
        const std::string text = WrittenText(p);
        // The line break is stored as a caret, so a title stays on one line of the file.
        EXPECT_NE(text.find("two^lines\n"), std::string::npos);
        const CTextImportParameters back = ReadText(text);
        EXPECT_EQ(back.m_import_mode, 3);
        EXPECT_EQ(back.m_block_speed, 200.0f);
        EXPECT_EQ(back.m_file_speed, 150.0f);
        EXPECT_EQ(back.m_num_import_channels, 4);
        EXPECT_EQ(back.m_first_channel, 2);
        EXPECT_EQ(back.m_start_row, 3);
        EXPECT_EQ(back.m_start_column, 0);
        EXPECT_EQ(back.m_discontinuous, 1);
        EXPECT_EQ(back.m_delimiters, wxString(delimiters));
        // A caret inside a title is taken for a line break on the way back.
        const std::vector<wxString> titles = {"ECG", "two\nlines", "", "a\nb"};
        EXPECT_EQ(back.m_titles, titles);
        EXPECT_EQ(back.m_units, p.m_units);
        // From here on the fields are those the text does not hold. They were set to other values
        // above, so the defaults show that they come from the reset.
        EXPECT_TRUE(back.m_file_name.empty());
        EXPECT_EQ(back.m_num_preview_lines, 0);
        EXPECT_TRUE(back.m_needs_preset);
        EXPECT_EQ(back.m_decimal_char, L'.');
    }
}

TEST(TextImportParameters, ReadingTakesKeywordsAnywhereAndKeepsDefaultsForWhatIsMissing)
{
    // Lines before the record and lines without keywords are skipped; a short setting line
    // leaves the first channel and the time flag at 0; an end keyword inside a title line
    // ends the titles there; a record without its end stops at the end of the entry.
    const CTextImportParameters p = ReadText("VIEWS something\n"
                                             "TEXT_IMPORT_SETTING1^ 0^ 5^ 1^ 1^ 100^ 100^ \n"
                                             "   BEGIN_TEXT_IMPORT_PARAMETERS here\r\n"
                                             "noise\n"
                                             "x TEXT_IMPORT_SETTING1^ 1^ 3^ 4^ 2^ 500^ 250^\r\n"
                                             "BEGIN_TEXT_IMPORT_TITLE_STRING_VCTR\n"
                                             "A\n"
                                             "B END_TEXT_IMPORT_TITLE_STRING_VCTR\n"
                                             "C\n"
                                             "BEGIN_TEXT_IMPORT_UNITS_STRING_VCTR\n"
                                             "mV\n"
                                             "V");
    // The mode is 1, not 0, because the setting line ahead of the begin keyword is ignored. The
    // one inside the record counts although "x " stands before its keyword.
    EXPECT_EQ(p.m_import_mode, 1);
    EXPECT_EQ(p.m_num_import_channels, 3);
    EXPECT_EQ(p.m_start_row, 4);
    EXPECT_EQ(p.m_start_column, 2);
    EXPECT_EQ(p.m_block_speed, 500.0f);
    EXPECT_EQ(p.m_file_speed, 250.0f);
    EXPECT_EQ(p.m_first_channel, 0);
    EXPECT_EQ(p.m_discontinuous, 0);
    EXPECT_TRUE(p.m_delimiters.empty());
    // "B" shares its line with the end keyword and is dropped with it; "C" lies outside both lists
    // and is skipped.
    EXPECT_EQ(p.m_titles, (std::vector<wxString>{"A"}));
    // "V" has neither a line feed nor an end keyword after it, but is still kept as the last unit.
    EXPECT_EQ(p.m_units, (std::vector<wxString>{"mV", "V"}));

    // An entry without any bytes is no error: ReadText expects 0 from ReadFile here as well, and
    // the record comes back with its defaults.
    const CTextImportParameters empty = ReadText("");
    EXPECT_TRUE(empty.m_titles.empty());
    EXPECT_EQ(empty.m_import_mode, 2);
}

} // namespace
