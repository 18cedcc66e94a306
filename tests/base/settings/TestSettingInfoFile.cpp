// The "info.txt" entry: the exact text written, the reader's rules on damaged and odd
// texts, and the reading straight from a zip file.
#include "CSettingInfo.h"

#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

int Read(CSettingInfo& info, const std::string& text)
{
    wxMemoryInputStream in(text.data(), text.size());
    return info.ReadFile(in);
}

std::string Written(CSettingInfo& info)
{
    wxMemoryOutputStream out;
    EXPECT_EQ(info.WriteFile(out), 0);
    return zvotest::BytesOf(out);
}

TEST(SettingInfoFile, TheEntryHasItsTenLines)
{
    CSettingInfo info;
    EXPECT_EQ(Written(info), "BEGIN_DOC_INFO \nAUTHOR^ \nBEGIN_AIM\n\nEND_AIM\nBEGIN_NOTES\n\nEND_NOTES\n"
                             "DIFFICULTY^ 3\nEND_DOC_INFO \n");
    EXPECT_TRUE(info.m_info_read);
    info.m_author = wxString::FromUTF8("Dr. M\xc3\xbcller");
    info.m_aim = "one\n\nthree\n";
    info.m_notes = "n\n";
    info.m_difficulty = -2;
    const std::string text = Written(info);
    EXPECT_EQ(text, "BEGIN_DOC_INFO \nAUTHOR^ Dr. M\xc3\xbcller\nBEGIN_AIM\none\n\nthree\n\nEND_AIM\nBEGIN_NOTES\nn\n\n"
                    "END_NOTES\nDIFFICULTY^ -2\nEND_DOC_INFO \n");
    // Read back, the empty lines drop out, so a second round gives the same record.
    CSettingInfo back;
    ASSERT_EQ(Read(back, text), 0);
    EXPECT_EQ(back.m_author, info.m_author);
    EXPECT_EQ(back.m_aim, "one\nthree\n");
    EXPECT_EQ(back.m_notes, "n\n");
    EXPECT_EQ(back.m_difficulty, -2);
    CSettingInfo again;
    Read(again, Written(back));
    EXPECT_EQ(again.m_aim, back.m_aim);
}

TEST(SettingInfoFile, TheReaderTakesWhatItFindsAndNeverFails)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* author;
        const char* aim;
        const char* notes;
        int difficulty;
    };
    const Case cases[] = {
        {"no record", "AUTHOR^ x\nDIFFICULTY^ 9\n", "", "", "", 3},
        {"the begin line itself is not read", "BEGIN_DOC_INFO AUTHOR^ x\nDIFFICULTY^ 5\n", "", "", "", 5},
        {"the end line ends reading", "BEGIN_DOC_INFO\nDIFFICULTY^ 6 END_DOC_INFO\nDIFFICULTY^ 7\n", "", "", "", 3},
        {"blanks around the author", "BEGIN_DOC_INFO\nAUTHOR^   Ann Lee  \n", "Ann Lee  ", "", "", 3},
        {"a caret in the author", "BEGIN_DOC_INFO\nAUTHOR^ Ann^Lee\n", "Ann", "", "", 3},
        {"an author line without a caret", "BEGIN_DOC_INFO\nAUTHOR Ann\n", "", "", "", 3},
        {"a word holding the keyword", "BEGIN_DOC_INFO\nCOAUTHOR^ Bo\n", "Bo", "", "", 3},
        {"a missing end of the aim",
         "BEGIN_DOC_INFO\nBEGIN_AIM\na\nBEGIN_NOTES\nn\nEND_NOTES\nEND_DOC_INFO\nlast without end", "",
         "a\nBEGIN_NOTES\nn\nEND_NOTES\nEND_DOC_INFO\n", "", 3},
        {"a difficulty that is no number", "BEGIN_DOC_INFO\nDIFFICULTY^ hard\n", "", "", "", 3},
        {"the last difficulty that was a number", "BEGIN_DOC_INFO\nDIFFICULTY^ 7\nDIFFICULTY^ x\n", "", "", "", 7},
        {"a difficulty without a field", "BEGIN_DOC_INFO\nDIFFICULTY\n", "", "", "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSettingInfo info;
        info.m_author = "old";
        info.m_file_name = "kept.zvoset";
        EXPECT_EQ(Read(info, c.text), 0);
        EXPECT_EQ(info.m_author, c.author);
        EXPECT_EQ(info.m_aim, c.aim);
        EXPECT_EQ(info.m_notes, c.notes);
        EXPECT_EQ(info.m_difficulty, c.difficulty);
        EXPECT_EQ(info.m_file_name, "kept.zvoset");
        EXPECT_TRUE(info.m_info_read);
    }
}

TEST(SettingInfoFile, UnusableStreamsGive28And29AndChangeNothing)
{
    CSettingInfo info;
    info.m_author = "kept";
    wxMemoryInputStream empty("", 0);
    char byte = 0;
    empty.Read(&byte, 1); // now at its end
    EXPECT_EQ(info.ReadFile(empty), 29);
    EXPECT_EQ(info.m_author, "kept");
    EXPECT_FALSE(info.m_info_read);
    zvotest::TempDir dir;
    wxLogNull quiet;
    wxFileOutputStream broken(dir.File("missing") + "/info.txt");
    EXPECT_EQ(info.WriteFile(broken), 28);
    EXPECT_FALSE(info.m_info_read);
}

void WriteZip(const wxString& path, const std::vector<std::pair<wxString, std::string>>& entries)
{
    wxFileOutputStream file(path);
    wxZipOutputStream zip(file);
    for (const auto& entry : entries) {
        zip.PutNextEntry(entry.first);
        zip.Write(entry.second.data(), entry.second.size());
    }
    zip.Close();
}

TEST(SettingInfoFile, AZipFileIsReadForItsInformationEntryAlone)
{
    zvotest::TempDir dir;
    const std::string info = "BEGIN_DOC_INFO \nAUTHOR^ Lab\nDIFFICULTY^ 2\nEND_DOC_INFO \n";
    WriteZip(dir.File("data.zvodata"), {{"Views.txt", "x"}, {"blk0//info.txt", info}, {"info.txt", "other"}});
    WriteZip(dir.File("settings.zvoset"), {{"info.txt", info}, {"acq_setting.txt", "y"}});
    WriteZip(dir.File("none.zvoset"), {{"acq_setting.txt", "y"}});
    {
        wxFFile text(dir.File("text.zvoset"), "wb");
        text.Write(info.data(), info.size());
    }
    struct Case
    {
        wxString path;
        int result;
        const char* author;
    };
    for (const Case& c : {Case{dir.File("data.zvodata"), 0, "Lab"}, Case{dir.File("settings.zvoset"), 0, "Lab"},
                          Case{dir.File("none.zvoset"), 16, ""}, Case{dir.File("text.zvoset"), 16, ""},
                          Case{dir.File("missing.zvoset"), 16, ""}, Case{wxString(), 16, ""}}) {
        SCOPED_TRACE(std::string(c.path.utf8_str()));
        CSettingInfo record;
        record.m_author = "old";
        record.m_file_name = "old.zvoset";
        EXPECT_EQ(record.ReadZipFile(c.path), c.result);
        EXPECT_EQ(record.m_author, c.author);
        EXPECT_EQ(record.m_info_read, c.result == 0);
        EXPECT_EQ(record.m_file_name, c.result == 0 ? c.path : wxString());
        EXPECT_EQ(record.m_difficulty, c.result == 0 ? 2 : 3);
    }
}

// An information entry that inflates past 16 MB (here 17 MB of blanks from some 17 kB) is
// not taken into memory: the file reads as one without a readable entry. (Entries below the
// bound read as before: the tests above.)
TEST(SettingInfoFile, AnEntryInflatingPastSixteenMegabytesIsNotRead)
{
    zvotest::TempDir dir;
    WriteZip(dir.File("bomb.zvoset"),
             {{"info.txt", "BEGIN_DOC_INFO \nAUTHOR^ Lab\n" + std::string(17u << 20, ' ') + "\nEND_DOC_INFO \n"}});
    CSettingInfo record;
    record.m_author = "old";
    EXPECT_EQ(record.ReadZipFile(dir.File("bomb.zvoset")), 16);
    EXPECT_FALSE(record.m_info_read);
    EXPECT_EQ(record.m_author, "");
    EXPECT_EQ(record.m_file_name, wxString());
}

// The entry is read whole before it is parsed: an empty entry is still an entry read, and
// a long one is read to its end.
TEST(SettingInfoFile, AnEmptyOrLongInformationEntryIsReadAsItStands)
{
    zvotest::TempDir dir;
    WriteZip(dir.File("empty.zvoset"), {{"info.txt", ""}, {"acq_setting.txt", "y"}});
    std::string aim;
    for (int i = 0; i < 5000; ++i)
        aim += "line " + std::to_string(i) + "\n";
    WriteZip(dir.File("long.zvoset"),
             {{"info.txt", "BEGIN_DOC_INFO \nBEGIN_AIM\n" + aim + "END_AIM\nDIFFICULTY^ 5\nEND_DOC_INFO \n"}});
    CSettingInfo record;
    record.m_author = "old";
    EXPECT_EQ(record.ReadZipFile(dir.File("empty.zvoset")), 0);
    EXPECT_TRUE(record.m_info_read);
    EXPECT_EQ(record.m_author, "");
    EXPECT_EQ(record.m_difficulty, 3);
    EXPECT_EQ(record.m_file_name, dir.File("empty.zvoset"));
    EXPECT_EQ(record.ReadZipFile(dir.File("long.zvoset")), 0);
    EXPECT_EQ(zvotest::Utf8(record.m_aim), aim);
    EXPECT_EQ(record.m_difficulty, 5);
}

} // namespace
