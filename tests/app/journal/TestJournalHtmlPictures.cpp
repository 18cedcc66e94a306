// The pictures of the journal's web page in the three ways of storing them (inline data,
// memory files, files in a folder), their numbers across saves, and the failures of a
// save: a stream that fails, a picture that cannot be written, no private folder.
#include "HtmlTestSupport.h"

#include "ZvoCrampedOutput.h"
#include "ZvoLogCapture.h"
#include "ZvoScopedEnv.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using zvotest::AppendPicture;
using zvotest::HtmlPage;
using zvotest::PictureBlock;
using zvotest::Utf8;

// The sources of the page's img elements, in order.
std::vector<std::string> Sources(const std::string& page)
{
    std::vector<std::string> sources;
    const std::string open = "<img src=\"";
    // The search goes on one character after the last match. A source ends at the quote that
    // closes the element, so an img with an empty src gives an empty string and still keeps its
    // place in the list.
    for (size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
        const size_t from = at + open.size();
        sources.push_back(page.substr(from, page.find("\" />", from) - from));
    }
    return sources;
}

std::string BlockBytes(const wxRichTextImageBlock& block)
{
    // The size is passed along because picture data contains zero bytes.
    return std::string(reinterpret_cast<const char*>(block.GetData()), block.GetDataSize());
}

// A block of bytes no image reader takes, declared as PNG.
wxRichTextImageBlock UndecodableBlock()
{
    // Two digits make one byte, so these 32 digits give a block of 16 bytes that does not begin
    // with a PNG signature.
    const std::string hex = "0123456789ABCDEF0123456789ABCDEF";
    wxMemoryInputStream stream(hex.data(), hex.size());
    wxRichTextImageBlock block;
    // Reading the digits succeeds because the bytes are not decoded here; the failure comes later,
    // when something tries to make an image of them.
    EXPECT_TRUE(block.ReadHex(stream, static_cast<int>(hex.size()), wxBITMAP_TYPE_PNG));
    return block;
}

void AddMemoryFileSystem()
{
    // wxFileSystem takes ownership of the handler and keeps it for the whole process, so it is
    // added once however many tests ask for it.
    static bool added = false;
    if (!added) {
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
        added = true;
    }
}

// Each test gets a new buffer, handler and folder. The number of the next picture, sm_fileCounter,
// is static and runs on from test to test, so the tests read it before a save and reckon from
// there instead of expecting fixed numbers.
class JournalHtmlPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pictures of the tests are appended to this paragraph, after its text; the buffer
        // owns it.
        paragraph = zvotest::HtmlParagraph(buffer, "Trace");
        // Three formats with different sizes and colours, so that a mix-up of pictures would show
        // in the bytes, the type or the file extension.
        png = PictureBlock(24, 16, wxColour(250, 20, 30), wxBITMAP_TYPE_PNG);
        jpeg = PictureBlock(32, 32, wxColour(20, 200, 40), wxBITMAP_TYPE_JPEG);
        bmp = PictureBlock(8, 8, wxColour(10, 10, 240), wxBITMAP_TYPE_BMP);
    }
    std::string Save(int flags, bool* ok = nullptr)
    {
        // SetFlags replaces the flags of the save before, so one handler can be used in several
        // modes in turn. Head and foot are left out in every save made through here.
        handler.SetFlags(flags | wxRICHTEXT_HANDLER_NO_HEADER_FOOTER);
        return HtmlPage(handler, buffer, ok);
    }

    zvotest::TempDir dir;
    wxRichTextBuffer buffer;
    wxRichTextParagraph* paragraph = nullptr;
    wxRichTextImageBlock png;
    wxRichTextImageBlock jpeg;
    wxRichTextImageBlock bmp;
    zvoRichTextHTMLHandler handler;
};

TEST_F(JournalHtmlPictures, InlinePicturesAreBase64DataThatDecodesToTheirBytes)
{
    // The order of appending is the order of the img elements, on which the indexes into sources
    // rely.
    AppendPicture(paragraph, png);
    AppendPicture(paragraph, jpeg);
    AppendPicture(paragraph, bmp);
    AppendPicture(paragraph, wxRichTextImageBlock());
    const int counter = zvoRichTextHTMLHandler::sm_fileCounter;
    const std::string page = Save(0);
    EXPECT_EQ(zvoRichTextHTMLHandler::sm_fileCounter, counter) << "inline pictures take no number";
    const std::vector<std::string> sources = Sources(page);
    ASSERT_EQ(sources.size(), 4u);
    // rfind with position 0 can match at the start only, which makes it a test for the prefix.
    EXPECT_EQ(sources[0].rfind("data:image/png;base64,", 0), 0u);
    EXPECT_EQ(sources[1].rfind("data:image/jpeg;base64,", 0), 0u);
    EXPECT_EQ(sources[2].rfind("data:image/bmp;base64,", 0), 0u);
    EXPECT_EQ(sources[3], "data:image/unknown;base64,") << "a picture without data";
    // The data lies in the page itself, so there is nothing to record for later deletion.
    EXPECT_TRUE(handler.GetImageLocations().IsEmpty());

    // The outside check decodes the three pictures with data; the fourth is left out.
    paragraph->RemoveChild(paragraph->GetChildren().GetLast()->GetData(), true);
    const wxString path = dir.File("inline.html");
    ASSERT_TRUE(zvotest::WriteBinary(path, Save(0)));
    std::vector<wxString> files;
    for (const wxRichTextImageBlock* block : {&png, &jpeg, &bmp}) {
        // The name uses the size before the push, giving picture0, picture1 and picture2 in the
        // order of the page.
        files.push_back(dir.File(wxString::Format("picture%zu", files.size())));
        ASSERT_TRUE(zvotest::WriteBinary(files.back(), BlockBytes(*block)));
    }
    // FA141E is the PNG's colour of 250, 20, 30 in hex.
    EXPECT_TRUE(zvotest::PagePasses(
        path, {"--inline=" + wxJoin(wxArrayString(files.size(), files.data()), ','), "--colour=FA141E"}));
}

TEST_F(JournalHtmlPictures, MemoryPicturesAreFoundThroughTheFileSystemUntilDeleted)
{
    // Needed before OpenFile below can resolve names that start with memory:.
    AddMemoryFileSystem();
    // The undecodable picture is expected to fail; the messages about it would only clutter the
    // output.
    wxLogNull quiet;
    // Good pictures stand first and last, with an empty and an undecodable one between them, so
    // the test shows that a bad picture does not stop those after it.
    AppendPicture(paragraph, png);
    AppendPicture(paragraph, wxRichTextImageBlock());
    AppendPicture(paragraph, UndecodableBlock());
    AppendPicture(paragraph, jpeg);
    const int first = zvoRichTextHTMLHandler::sm_fileCounter;
    const std::string page = Save(wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_MEMORY);
    EXPECT_EQ(zvoRichTextHTMLHandler::sm_fileCounter, first + 4) << "every picture takes a number";
    const std::string pngName = Utf8(wxString::Format("image%d.png", first));
    // The JPEG is the fourth picture, hence first + 3: the two that could not be stored have used
    // up their numbers.
    const std::string jpegName = Utf8(wxString::Format("image%d.jpg", first + 3));
    // The two failures look different: a picture without data is named memory:? and one that
    // cannot be decoded gets an empty source.
    EXPECT_EQ(Sources(page), (std::vector<std::string>{"memory:" + pngName, "memory:?", "", "memory:" + jpegName}));
    // Names are recorded without the memory: prefix, and only for pictures that were really
    // stored.
    EXPECT_EQ(zvotest::Names(handler.GetImageLocations()),
              (std::vector<wxString>{wxString::FromUTF8(pngName), wxString::FromUTF8(jpegName)}));

    wxFileSystem files;
    for (const std::string& name : {pngName, jpegName}) {
        // OpenFile hands over a new object, or null if there is no such file.
        std::unique_ptr<wxFSFile> file(files.OpenFile("memory:" + wxString::FromUTF8(name)));
        ASSERT_NE(file, nullptr) << name;
        wxImage image(*file->GetStream());
        EXPECT_TRUE(image.IsOk()) << name;
    }
    // Memory files outlive the handler and the page, so they stay until they are removed here.
    EXPECT_TRUE(handler.DeleteTemporaryImages());
    for (const std::string& name : {pngName, jpegName}) {
        std::unique_ptr<wxFSFile> gone(files.OpenFile("memory:" + wxString::FromUTF8(name)));
        EXPECT_FALSE(gone) << name;
    }
}

TEST_F(JournalHtmlPictures, PictureFilesAreNumberedOnAcrossSaves)
{
    const wxString folder = dir.File("page_files");
    ASSERT_TRUE(wxMkdir(folder));
    handler.SetImageFolder(folder);
    // Three pictures per save, the middle one without data. It takes a number but makes no file,
    // so the first save writes numbers first and first + 2, and the second first + 3 and first +
    // 5.
    AppendPicture(paragraph, png);
    AppendPicture(paragraph, wxRichTextImageBlock());
    AppendPicture(paragraph, bmp);
    // Numbers that run on keep a second save from overwriting the pictures the first page still
    // refers to.
    const int first = zvoRichTextHTMLHandler::sm_fileCounter;
    const std::string page1 = Save(wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES);
    const std::string page2 = Save(wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES);
    EXPECT_EQ(zvoRichTextHTMLHandler::sm_fileCounter, first + 6);

    const auto picture = [&](int number, const char* extension) {
        return wxString::Format("%s/image%d.%s", folder, number, extension);
    };
    // The page holds file URLs while the handler records plain paths, so the two lists are
    // compared in different forms.
    const auto url = [](const wxString& path) { return Utf8(wxFileSystem::FileNameToURL(wxFileName(path))); };
    EXPECT_EQ(Sources(page1),
              (std::vector<std::string>{url(picture(first, "png")), "file:?", url(picture(first + 2, "bmp"))}));
    EXPECT_EQ(Sources(page2),
              (std::vector<std::string>{url(picture(first + 3, "png")), "file:?", url(picture(first + 5, "bmp"))}));
    // The second save has replaced the list of the first, not added to it.
    EXPECT_EQ(zvotest::Names(handler.GetImageLocations()),
              (std::vector<wxString>{picture(first + 3, "png"), picture(first + 5, "bmp")}));
    // The files hold the bytes of the blocks unchanged; the pictures are not decoded and written
    // again.
    EXPECT_EQ(zvotest::FileBytes(picture(first, "png")), BlockBytes(png));
    EXPECT_EQ(zvotest::FileBytes(picture(first + 5, "bmp")), BlockBytes(bmp));

    // Only the pictures of the last save are deleted, and only in file mode.
    zvoRichTextHTMLHandler::DeleteTemporaryImages(0, handler.GetImageLocations());
    EXPECT_TRUE(wxFileExists(picture(first + 3, "png")));
    // The handler's flags still say file mode from the last save, so this call does delete. The
    // first page's pictures are no longer in its list and survive.
    EXPECT_TRUE(handler.DeleteTemporaryImages());
    EXPECT_FALSE(wxFileExists(picture(first + 3, "png")));
    EXPECT_TRUE(wxFileExists(picture(first, "png")));
}

// A page that knows where it will be read from names pictures in its folder, or below it,
// relative to itself and escaped; pictures anywhere else keep their file URL.
TEST_F(JournalHtmlPictures, PicturesBesideThePageAreNamedRelativeToIt)
{
    AppendPicture(paragraph, png);
    // The row web/page.html with web_files is there for a comparison of bare path beginnings: the
    // two share the letters web, yet the folder is not inside the page's.
    const struct
    {
        const char* what;
        const char* page;
        const char* folder;
        const char* reference; // before the picture's file name; null: the file URL
    } rows[] = {
        {"the folder beside the page", "notes.html", "notes_files", "notes_files/"},
        {"reserved characters and blanks", "a b#c%d?e&f.html", "a b#c%d?e&f_files", "a%20b%23c%25d%3Fe%26f_files/"},
        {"a folder two levels below", "report.html", "report_files/pictures", "report_files/pictures/"},
        {"a folder whose path only begins like the page's", "web/page.html", "web_files", nullptr},
        {"a folder above the page", "deep/page.html", "up_files", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString folder = dir.File(row.folder);
        // Makes the folders on the way as well, as report_files/pictures needs. The page's own
        // file is never made; the handler works from its path alone.
        ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        // One handler serves all rows, so both the folder and the page have to be set again in
        // each.
        handler.SetImageFolder(folder);
        handler.SetPageFile(dir.File(row.page));
        // Read before the save, which raises it; the buffer's one picture gets this number.
        const int number = zvoRichTextHTMLHandler::sm_fileCounter;
        const std::vector<std::string> sources = Sources(Save(wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES));
        const wxString picture = wxString::Format("%s/image%d.png", folder, number);
        ASSERT_TRUE(wxFileExists(picture));
        // The reference is passed as an argument and not as the format, because its escapes
        // contain percent signs.
        const std::string expected = row.reference
                                         ? wxString::Format("%simage%d.png", row.reference, number).ToStdString()
                                         : Utf8(wxFileSystem::FileNameToURL(wxFileName(picture)));
        EXPECT_EQ(sources, std::vector<std::string>{expected});
    }
}

// Without a folder of its own, a save puts its pictures into a new folder that only the
// user can enter, never straight into the shared temporary folder.
TEST_F(JournalHtmlPictures, WithoutAFolderPicturesGoToAPrivateFolder)
{
    // An empty folder takes the place of the temporary one, so whatever the save leaves behind can
    // be counted.
    const wxString tmp = dir.File("tmp");
    ASSERT_TRUE(wxMkdir(tmp));
    zvotest::ScopedEnv environment("TMP", tmp);
    // The buffer holds nothing but text so far, which shows that the folder is made when the first
    // picture needs it.
    Save(wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES);
    EXPECT_FALSE(wxDir(tmp).HasFiles() || wxDir(tmp).HasSubDirs()) << "a page without pictures makes no folder";

    AppendPicture(paragraph, png);
    AppendPicture(paragraph, jpeg);
    const std::string page = Save(wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES);
    wxArrayString entries;
    // Walks into subfolders but lists files alone, so the two entries are the two pictures and not
    // their folder.
    wxDir::GetAllFiles(tmp, &entries, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    ASSERT_EQ(entries.size(), 2u);
    const wxString folder = wxFileName(handler.GetImageLocations()[0]).GetPath();
    EXPECT_EQ(wxFileName(folder).GetPath(), tmp);
    EXPECT_TRUE(wxFileName(folder).GetFullName().StartsWith("html"));
    EXPECT_EQ(wxFileName(handler.GetImageLocations()[1]).GetPath(), folder) << "one folder per save";
    EXPECT_FALSE(wxDir(tmp).HasFiles()) << "nothing straight in the temporary folder";
    struct stat info = {};
    ASSERT_EQ(stat(folder.fn_str(), &info), 0);
    // The mask leaves the permission bits: full rights for the owner, none for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(zvotest::FileBytes(handler.GetImageLocations()[1]), BlockBytes(jpeg));
    EXPECT_EQ(Sources(page)[0], Utf8(wxFileSystem::FileNameToURL(wxFileName(handler.GetImageLocations()[0]))));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST_F(JournalHtmlPictures, AFailedSaveAnswersFalseWithOneMessageNamingTheFile)
{
    AppendPicture(paragraph, png);
    // With two pictures that both fail, a save that reported each of them would give two messages
    // and be caught below.
    AppendPicture(paragraph, bmp);
    // An ordinary file where a folder is expected: nothing can be created below it, whatever
    // rights the test runs with.
    const wxString blocker = dir.File("not_a_folder");
    ASSERT_TRUE(zvotest::WriteBinary(blocker, "x"));
    const struct
    {
        const char* what;
        int flags;
        std::function<void()> arrange;
        // The part of a path that the one error message has to contain.
        wxString named;
    } rows[] = {
        {"a picture folder that cannot hold files", wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES,
         [&] { handler.SetImageFolder(blocker + "/pictures"); }, blocker + "/pictures/image"},
        {"no private folder in the temporary folder", wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES,
         [&] {
             // Takes away the folder set by the row before, so the save has to make a private one,
             // which fails because TMP now names a file.
             handler.SetImageFolder("");
             setenv("TMP", blocker.fn_str(), 1);
         },
         blocker},
    };
    // Built before the loop so that the plain setenv in the second row is undone when the test
    // ends, whichever way it ends.
    zvotest::ScopedEnv keep("TMP", dir.Path());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.arrange();
        zvotest::LogCapture log;
        // Starts as true, so the false below must come from the save.
        bool ok = true;
        const std::string page = Save(row.flags, &ok);
        EXPECT_FALSE(ok);
        const std::vector<wxString> errors = log.Texts(wxLOG_Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].Find(row.named), wxNOT_FOUND) << errors[0];
        EXPECT_TRUE(handler.GetImageLocations().IsEmpty()) << "a picture not written is not recorded";
        for (const std::string& source : Sources(page))
            EXPECT_EQ(source.find("file:/"), std::string::npos) << "nor referenced";
    }
}

TEST_F(JournalHtmlPictures, AStreamThatFailsGivesFalse)
{
    // Different amounts of room let the writing fail at the very start and further into the page.
    // However many writes fail after the first, one message is expected.
    for (size_t room : {0u, 10u, 40u}) {
        zvotest::LogCapture log;
        zvotest::CrampedOutput cramped(room);
        handler.SetFlags(0);
        EXPECT_FALSE(handler.SaveFile(&buffer, cramped)) << room;
        EXPECT_EQ(log.Texts(wxLOG_Error).size(), 1u) << room;
    }
    // A page written to a file that cannot be made fails.
    wxLogNull quiet;
    // The folder missing does not exist, so the file cannot be opened at all.
    EXPECT_FALSE(handler.SaveFile(&buffer, dir.File("missing/page.html")));
}

// Markup in text, links and face names does not change what a reader of the page sees.
TEST_F(JournalHtmlPictures, MarkupInTheJournalReadsBackAsText)
{
    // Quotes and angle brackets in a face name would end the attribute or the element if written
    // as they are.
    wxRichTextAttr face;
    face.SetFontFaceName("Sans \"Bold\" <x>");
    wxRichTextAttr link;
    // The quote followed by an angle bracket would close the link's element and start a script
    // element in the page if it were not escaped.
    link.SetURL("http://lab.example/?a=1&b=\"2\"><script>");
    zvotest::HtmlParagraph(buffer, "if a < b && c > d then </p> stop", wxRichTextAttr(), face);
    zvotest::HtmlParagraph(buffer, "link & more", wxRichTextAttr(), link);
    zvotest::HtmlParagraph(buffer, "<b>not bold</b>");
    const wxString path = dir.File("markup.html");
    // Head and foot are kept, unlike in Save, because the page is read as a whole document.
    handler.SetFlags(0);
    ASSERT_TRUE(handler.SaveFile(&buffer, path));
    // The expected paragraphs are separated by bars and start with Trace, the text the fixture put
    // into the buffer.
    EXPECT_TRUE(zvotest::PagePasses(
        path, {"--text=Trace|if a < b && c > d then </p> stop|link & more|<b>not bold</b>", "--files=0"}));
}

} // namespace
