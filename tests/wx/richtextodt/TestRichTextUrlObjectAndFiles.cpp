// Object URLs read for their link target, and the file functions the export uses.
#include "FileUtilities.h"
#include "RichTextTestSupport.h"
#include "ZvoScopedEnv.h"
#include "wxRichTextUrlObject.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/mstream.h>

#include <cstdlib>

namespace {

using zvotest::Utf8;

TEST(RichTextSpecialObject, ObjectURLsAreParsedIntoProperties)
{
    const struct
    {
        const char* url;
        bool valid;
        const char* type;
        const char* link;
        size_t properties;
    } rows[] = {
        {"object:", true, "", "", 0},
        {"object:type='link';URL='http://a.b/c'", true, "link", "http://a.b/c", 2},
        {"object:  type = 'x'; URL='u'  ", true, "x", "u", 2},
        {"object:type='x' ;URL='u'", false, "x", "", 1},
        {"object:URL='it\\'s \\\\ here';type='q'", true, "q", "it's \\ here", 2},
        {"object:URL='open to the end", true, "", "open to the end", 1},
        {"object:URL='kept';bad.name='x'", false, "", "kept", 2},
        {"object:a='1';;b='2'", false, "", "", 1},
        {"object:two words='v'", true, "", "", 2},
        {"object:flag;URL='after'", true, "", "after", 2},
        {"Object:URL='x'", false, "", "", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        wxRichTextSpecialObject object(wxString::FromUTF8(row.url));
        EXPECT_EQ(object.IsValid(), row.valid);
        EXPECT_EQ(Utf8(object.GetType()), row.type);
        EXPECT_EQ(Utf8(object.GetProperties().FindPropertyValueString("URL")), row.link);
        EXPECT_EQ(object.GetProperties().GetCount(), row.properties);
    }
    wxRichTextSpecialObject split("object:two words='v'");
    EXPECT_NE(split.GetProperties().FindProperty("two"), nullptr);
    EXPECT_EQ(Utf8(split.GetProperties().FindPropertyValueString("words")), "v");
}

TEST(RichTextSpecialObject, TheActualURLOfALink)
{
    const struct
    {
        const char* url;
        const char* actual;
    } rows[] = {
        {"http://lab.example/x?a=1&b=2", "http://lab.example/x?a=1&b=2"},
        {"bookmark:here", "bookmark:here"},
        {"", ""},
        {"object:type='marker'", ""},
        {"object:URL='bookmark:sec2';type='ref'", "bookmark:sec2"},
        {"object:URL='first';bad.name", "first"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Utf8(wxRichTextSpecialObject::GetActualURL(row.url)), row.actual) << row.url;
}

TEST(FileUtilities, TheTemporaryFolderComesFromTmpThenTemp)
{
    const struct
    {
        const char* tmp;  // null: unset
        const char* temp; // null: unset
        const char* folder;
    } rows[] = {
        {"/a", "/b", "/a"},    {"", "/b", "/b"},      {nullptr, "/b", "/b"},
        {"", nullptr, "/tmp"}, {nullptr, "", "/tmp"}, {"/with/slash/", nullptr, "/with/slash/"},
    };
    zvotest::ScopedEnv keepTmp("TMP", "");
    zvotest::ScopedEnv keepTemp("TEMP", "");
    for (const auto& row : rows) {
        row.tmp ? setenv("TMP", row.tmp, 1) : unsetenv("TMP");
        row.temp ? setenv("TEMP", row.temp, 1) : unsetenv("TEMP");
        EXPECT_EQ(Utf8(FileUtilities::GetTempDirectory()), row.folder);
    }
}

TEST(FileUtilities, ExtensionsAreStrippedOnlyWhenListed)
{
    const struct
    {
        const char* path;
        const char* list;
        bool stripped;
        const char* result;
    } rows[] = {
        {"pic.png", "", true, "pic"},
        {"/x/y/Image7.jpeg", "", true, "/x/y/Image7"},
        {"pic.png", "jpg;gif", false, "pic.png"},
        {"pic.png", "jpg;png", true, "pic"},
        {"pic.pg", "jpg;png", true, "pic"},
        {"archive", "", false, "archive"},
        {"a.b.c", "", true, "a.b"},
    };
    for (const auto& row : rows) {
        wxString path = row.path;
        EXPECT_EQ(FileUtilities::StripExtension(path, row.list), row.stripped) << row.path;
        EXPECT_EQ(Utf8(path), row.result);
    }
}

TEST(FileUtilities, AFileIsCopiedWholeIntoAStream)
{
    zvotest::TempDir dir;
    const wxString path = dir.File("data.bin");
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>(i * 7);
    {
        wxFFile file(path, "wb");
        ASSERT_TRUE(file.Write(bytes.data(), bytes.size()) == bytes.size());
    }
    wxMemoryOutputStream out;
    EXPECT_TRUE(FileUtilities::CopyFileToStream(out, path));
    EXPECT_EQ(zvotest::BytesOf(out), bytes);
    wxMemoryOutputStream none;
    EXPECT_FALSE(FileUtilities::CopyFileToStream(none, dir.File("missing.bin")));
    EXPECT_EQ(none.GetSize(), 0u);
}

// A stream that takes only a few bytes: the copy fails instead of losing the rest.
class ShortOutputStream : public wxOutputStream
{
protected:
    size_t OnSysWrite(const void*, size_t size) override
    {
        const size_t taken = std::min(size, m_room);
        m_room -= taken;
        if (taken < size)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        return taken;
    }

private:
    size_t m_room = 1500;
};

TEST(FileUtilities, ACopyIntoAStreamThatFailsIsReported)
{
    zvotest::TempDir dir;
    const wxString path = dir.File("data.bin");
    ASSERT_TRUE(zvotest::WriteUtf8File(path, wxString('x', 4000)));
    ShortOutputStream out;
    EXPECT_FALSE(FileUtilities::CopyFileToStream(out, path));
}

} // namespace
