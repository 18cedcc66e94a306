// The OpenDocument Text package: its entries and their order, the small XML entries, the
// pictures, the temporary folder, and saves that fail keeping the old file.
#include "OdtTestSupport.h"
#include "ZvoLogCapture.h"
#include "ZvoReadOnlyFolder.h"
#include "ZvoZipTestSupport.h"

#include <gtest/gtest.h>
#include <wx/base64.h>
#include <wx/dir.h>

#include <sys/stat.h>

namespace {

using zvotest::OdtJournal;
using zvotest::Utf8;

// Each test gets its own folder, journal and handler. `temp` is declared first, so it is set up
// before the other two and outlives them.
class RichTextODTPackage : public ::testing::Test
{
protected:
    wxString Target(const char* name) const { return temp.dir.File(name); }
    zvotest::OdtTempFolder temp;
    OdtJournal journal;
    wxRichTextODTHandler handler;
};

// The heading is made of two runs and must read as one phrase in the package, followed by the text
// of the next paragraph. The last check is that a successful save clears its working files out of
// the temporary folder.
TEST_F(RichTextODTPackage, AJournalWithoutPicturesHasItsSixEntriesInOrder)
{
    journal.Paragraph({"Heart rate ", "rose"}, "Heading 1");
    journal.Paragraph({"Resting values were taken first."});
    const wxString path = Target("notes.odt");
    ASSERT_TRUE(handler.SaveFile(&journal.buffer, path));
    EXPECT_TRUE(zvotest::PackagePasses(path, zvotest::PACKAGE_ENTRIES, "Heart rate rose Resting values were taken"));
    EXPECT_TRUE(temp.Leftovers().empty());
}

} // namespace

namespace {

// A missing entry comes back as a visible text and not as an empty string, so a failed comparison
// shows whether the entry was absent or just empty.
std::string Entry(const zvotest::Archive& archive, const char* name)
{
    const zvotest::ArchiveEntry* entry = archive.Find(name);
    return entry ? entry->bytes : std::string("(missing)");
}

// The manifest is compared whole, while meta.xml and settings.xml are compared only in the parts
// named here, which leaves their remaining namespace declarations open.
TEST_F(RichTextODTPackage, ManifestMetaAndSettingsAreTheFixedDocuments)
{
    journal.Paragraph({"x"});
    const wxString path = Target("fixed.odt");
    ASSERT_TRUE(handler.SaveFile(&journal.buffer, path));
    const zvotest::Archive archive = zvotest::ReadArchive(path);
    ASSERT_TRUE(archive.readable);
    // The Pictures/ folder is listed even though this journal has no picture. The mimetype entry
    // is not listed.
    EXPECT_EQ(Entry(archive, "META-INF/manifest.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE manifest:manifest PUBLIC \"-//OpenOffice.org//DTD Manifest 1.0//EN\" \"Manifest.dtd\">\n"
              "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">\n"
              "<manifest:file-entry manifest:media-type=\"application/vnd.oasis.opendocument.text\" "
              "manifest:full-path=\"/\"/>\n"
              " <manifest:file-entry manifest:media-type=\"\" manifest:full-path=\"Pictures/\"/>\n"
              " <manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"content.xml\"/>\n"
              " <manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"styles.xml\"/>\n"
              " <manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"meta.xml\"/>\n"
              " <manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"settings.xml\"/>\n"
              "</manifest:manifest>\n");
    const std::string meta = Entry(archive, "meta.xml");
    const std::string metaStart =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE office:document-meta PUBLIC "
        "\"-//OpenOffice.org//DTD OfficeDocument 1.0//EN\" \"office.dtd\">\n"
        "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";
    EXPECT_EQ(meta.substr(0, metaStart.size()), metaStart);
    // This text runs up to the closing root tag, so together with the start checked above only the
    // end of the namespace list is left unchecked.
    EXPECT_NE(meta.find(" xmlns:ooo=\"http://openoffice.org/2004/office\" office:version=\"1.0\">\n\n <office:meta>\n"
                        "  <meta:generator>wxWidgets\n  </meta:generator>\n  <dc:language>en-GB</dc:language>\n"
                        "  <meta:user-defined meta:name=\"Info 1\"/>\n  <meta:user-defined meta:name=\"Info 2\"/>\n"
                        "  <meta:user-defined meta:name=\"Info 3\"/>\n  <meta:user-defined meta:name=\"Info 4\"/>\n"
                        " </office:meta>\n</office:document-meta>\n"),
              std::string::npos);
    const std::string settings = Entry(archive, "settings.xml");
    EXPECT_NE(settings.find("xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\""), std::string::npos);
    // The root element closes right after its start tag: the document carries no settings at all.
    const std::string settingsEnd = "\" office:version=\"1.0\">\n</office:document-settings>\n";
    // Guards the subtraction in the next line, which would wrap for a text shorter than the
    // expected end.
    ASSERT_GE(settings.size(), settingsEnd.size());
    EXPECT_EQ(settings.substr(settings.size() - settingsEnd.size()), settingsEnd);
    // The media type comes first and as it is, for readers that look for it there.
    ASSERT_FALSE(archive.entries.empty());
    EXPECT_EQ(archive.entries[0].name, "mimetype");
    EXPECT_EQ(archive.entries[0].method, wxZIP_METHOD_STORE);
    EXPECT_EQ(archive.entries[0].bytes, "application/vnd.oasis.opendocument.text");
    // Starts at 1 because the media type is the one entry stored without compression.
    for (size_t i = 1; i < archive.entries.size(); ++i)
        EXPECT_EQ(archive.entries[i].method, wxZIP_METHOD_DEFLATE) << archive.entries[i].name;
}

// Covers what a picture touches in a package: its entry, its frame in content.xml and its line in
// the manifest. All three have to use the same number.
TEST_F(RichTextODTPackage, PicturesFollowInOrderAndTheirNumbersRunOnAcrossSaves)
{
    journal.Paragraph({"pictures"});
    // Each AddImage adds a paragraph of its own, so the buffer's children are the text at 0, the
    // first picture at 1 and the second at the end. The lookups below rely on that order.
    journal.buffer.AddImage(zvotest::SolidPicture(100, 50, 250));
    journal.buffer.AddImage(zvotest::SolidPicture(10, 10, 20));
    // The second picture's size is not known to its object: its frame has none.
    auto* second = wxDynamicCast(
        wxDynamicCast(journal.buffer.GetChildren().GetLast()->GetData(), wxRichTextParagraph)->GetChild(0),
        wxRichTextImage);
    ASSERT_NE(second, nullptr);
    // A size of -1 stands for unknown, and the frame is then written without width and height.
    second->SetOriginalImageSize(wxSize(-1, -1));
    auto* first =
        wxDynamicCast(wxDynamicCast(journal.buffer.GetChildren().Item(1)->GetData(), wxRichTextParagraph)->GetChild(0),
                      wxRichTextImage);
    // Set by hand so that the expected frame is fixed: 100 by 50 pixels give 2.7115cm by
    // 1.35575cm.
    first->SetOriginalImageSize(wxSize(100, 50));

    // The counter is static and other tests in the same process may have moved it, so expected
    // names are counted from its present value and not from a fixed number.
    const int number = wxRichTextODTHandler::sm_fileCounter;
    const wxString one = Target("one.odt");
    const wxString two = Target("two.odt");
    ASSERT_TRUE(handler.SaveFile(&journal.buffer, one));
    ASSERT_TRUE(handler.SaveFile(&journal.buffer, two));
    auto picture = [](int n) { return wxString::Format("Pictures/Image%d.png", n); };
    EXPECT_TRUE(
        zvotest::PackagePasses(one, zvotest::PACKAGE_ENTRIES + "," + picture(number) + "," + picture(number + 1)));
    // The first save used two numbers, so the second save of the same two pictures begins at
    // number + 2.
    EXPECT_TRUE(
        zvotest::PackagePasses(two, zvotest::PACKAGE_ENTRIES + "," + picture(number + 2) + "," + picture(number + 3)));
    const zvotest::Archive archive = zvotest::ReadArchive(one);
    const wxRichTextImageBlock& block = first->GetImageBlock();
    // The entry must hold the very bytes kept in the buffer, so the picture is copied and not
    // encoded again. The length is passed explicitly because picture data can contain zero bytes.
    EXPECT_EQ(Entry(archive, picture(number).utf8_str()),
              std::string(reinterpret_cast<const char*>(block.GetData()), block.GetDataSize()));
    const std::string content = Entry(archive, "content.xml");
    const std::string frame =
        wxString::Format(
            "<draw:frame draw:style-name=\"fr1\" draw:name=\"Image%d\" text:anchor-type=\"char\" "
            "svg:width=\"2.7115cm\" "
            "svg:height=\"1.35575cm\" draw:z-index=\"0\">\n<draw:image xlink:href=\"Pictures/Image%d.png\" "
            "xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>\n</draw:frame>\n",
            number, number)
            .ToStdString();
    EXPECT_NE(content.find(frame), std::string::npos) << content;
    // The z-index follows the anchor directly, which proves that no size attributes were written
    // in between.
    const std::string unsized = wxString::Format("<draw:frame draw:style-name=\"fr1\" draw:name=\"Image%d\" "
                                                 "text:anchor-type=\"char\" draw:z-index=\"0\">\n",
                                                 number + 1)
                                    .ToStdString();
    EXPECT_NE(content.find(unsized), std::string::npos);
    // Each picture is listed in the manifest with its media type, after the fixed entries.
    const std::string manifest = Entry(archive, "META-INF/manifest.xml");
    // The expected text reaches from the last fixed entry to the closing tag, so it also fixes the
    // order of the pictures and rules out further entries after them.
    const std::string listed = wxString::Format(" <manifest:file-entry manifest:media-type=\"text/xml\" "
                                                "manifest:full-path=\"settings.xml\"/>\n"
                                                " <manifest:file-entry manifest:media-type=\"image/png\" "
                                                "manifest:full-path=\"Pictures/Image%d.png\"/>\n"
                                                " <manifest:file-entry manifest:media-type=\"image/png\" "
                                                "manifest:full-path=\"Pictures/Image%d.png\"/>\n"
                                                "</manifest:manifest>\n",
                                                number, number + 1)
                                   .ToStdString();
    EXPECT_NE(manifest.find(listed), std::string::npos) << manifest;
    // The same handler made both files, so its list of pictures has to start empty for each save.
    EXPECT_EQ(Entry(zvotest::ReadArchive(two), "META-INF/manifest.xml")
                  .find(wxString::Format("Image%d.png", number).ToStdString()),
              std::string::npos)
        << "a second save lists only its own pictures";
    EXPECT_TRUE(temp.Leftovers().empty());
}

TEST_F(RichTextODTPackage, AMissingTemporaryFolderIsReportedAndNothingIsWritten)
{
    // Points TMP at a folder that does not exist, while the target folder is fine. That way only
    // the lookup of the temporary folder can make the save fail.
    zvotest::ScopedEnv tmp("TMP", temp.dir.File("no such folder"));
    journal.Paragraph({"x"});
    zvotest::LogCapture log;
    const wxString path = Target("never.odt");
    EXPECT_FALSE(handler.SaveFile(&journal.buffer, path));
    // Compares the whole list, so a second error message would fail the test too.
    EXPECT_EQ(log.Texts(wxLOG_Error),
              std::vector<wxString>{"Sorry, could not find a temporary directory for writing ODT file."});
    EXPECT_FALSE(wxFileExists(path));
    // The save must not create the folder that it was told to use.
    EXPECT_FALSE(wxDirExists(temp.dir.File("no such folder")));
}

TEST_F(RichTextODTPackage, AnUnwritableTargetFolderKeepsTheOldFile)
{
    journal.Paragraph({"new words"});
    const wxString folder = temp.dir.File("locked");
    wxMkdir(folder);
    const wxString path = folder + "/journal.odt";
    // The old file has to be written before the folder is locked, as nothing can be created in it
    // afterwards.
    ASSERT_TRUE(zvotest::WriteUtf8File(path, "previous package"));
    std::string why_not;
    auto locked = zvotest::ReadOnlyFolder::Make(folder, why_not);
    // Where the folder cannot be made read-only the save would simply succeed, so the test is
    // skipped with the reason. The guard stays in a variable until the end of the test.
    if (!locked)
        GTEST_SKIP() << why_not;
    zvotest::LogCapture log;
    EXPECT_FALSE(handler.SaveFile(&journal.buffer, path));
    EXPECT_EQ(log.Texts(wxLOG_Error), std::vector<wxString>{"Could not write to OpenDocument file."});
    EXPECT_EQ(zvotest::FileBytes(path), "previous package");
    EXPECT_TRUE(temp.Leftovers().empty());
}

// A writer whose styles document fails, or whose pictures vanish before the archive is
// made: the package is incomplete either way.
class FailingODTHandler : public wxRichTextODTHandler
{
public:
    explicit FailingODTHandler(const wxString& tempFolder) : m_tempFolder(tempFolder) {}
    // SaveFile calls this while it builds the package, which makes it a place to break a save
    // halfway.
    bool WriteStyles(const wxString& path, wxRichTextStyleSheet* sheet,
                     const wxODTDocumentProperties& properties) override
    {
        // Fails before anything is written, so the styles document does not exist at all.
        if (failStyles)
            return false;
        const bool written = wxRichTextODTHandler::WriteStyles(path, sheet, properties);
        // The pictures are already in the temporary folder at this point. They are deleted but the
        // result of the base class is still returned, so the loss shows up only when the archive
        // is put together.
        if (losePictures) {
            wxArrayString pictures;
            // GetAllFiles also looks into subfolders, so the pictures are found in a working
            // folder below this one.
            wxDir::GetAllFiles(m_tempFolder, &pictures, "Image*");
            for (const wxString& file : pictures)
                wxRemoveFile(file);
        }
        return written;
    }
    // With both flags false the class behaves like its base.
    bool failStyles = false;
    bool losePictures = false;

private:
    wxString m_tempFolder;
};

TEST_F(RichTextODTPackage, AFailingPartOrAMissingPictureKeepsTheOldFile)
{
    journal.Paragraph({"x"});
    journal.buffer.AddImage(zvotest::SolidPicture(4, 4, 9));
    const wxString path = Target("kept.odt");
    // One pass for each kind of failure; exactly one flag is set in each.
    for (bool styles : {true, false}) {
        SCOPED_TRACE(styles ? "styles fail" : "a picture is lost");
        // Written again in each pass, so the second does not depend on what the first left behind.
        ASSERT_TRUE(zvotest::WriteUtf8File(path, "previous package"));
        FailingODTHandler failing(temp.Path());
        failing.failStyles = styles;
        failing.losePictures = !styles;
        zvotest::LogCapture log;
        EXPECT_FALSE(failing.SaveFile(&journal.buffer, path));
        const std::vector<wxString> errors = log.Texts(wxLOG_Error);
        ASSERT_FALSE(errors.empty());
        // Only the last message is compared, since the step that failed may log errors of its own
        // first.
        EXPECT_EQ(errors.back(), "Could not write to OpenDocument file.");
        EXPECT_EQ(zvotest::FileBytes(path), "previous package");
        EXPECT_TRUE(temp.Leftovers().empty());
        // No partly written archive may stay next to the target, under its name with a leading
        // dot.
        EXPECT_EQ(wxDir(temp.dir.Path()).HasFiles(".kept.odt*"), false);
    }
}

TEST_F(RichTextODTPackage, SavingOverAnOldFileReplacesItAndKeepsItsMode)
{
    journal.Paragraph({"replaced"});
    const wxString path = Target("mode.odt");
    ASSERT_TRUE(zvotest::WriteUtf8File(path, "previous package"));
    // Under the common umask 022 a new file would get 0644, so finding 0640 after the save shows
    // that the mode was taken over from the old file.
    ASSERT_EQ(chmod(path.fn_str(), 0640), 0);
    ASSERT_TRUE(handler.SaveFile(&journal.buffer, path));
    EXPECT_TRUE(zvotest::PackagePasses(path, zvotest::PACKAGE_ENTRIES));
    struct stat st;
    ASSERT_EQ(stat(path.fn_str(), &st), 0);
    // The mask removes the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(RichTextODTHandler, HandlesOdtNamesInAnyCase)
{
    wxRichTextODTHandler handler;
    for (const char* name : {"a.odt", "b.ODT", "/x/c.OdT"})
        EXPECT_TRUE(handler.CanHandle(name)) << name;
    // "odt" has no extension at all, and in "a.odt.xml" only the last extension counts.
    for (const char* name : {"odt", "a.odt.xml", "a.ods", ""})
        EXPECT_FALSE(handler.CanHandle(name)) << name;
    EXPECT_TRUE(handler.CanSave());
    EXPECT_FALSE(handler.CanLoad());
    EXPECT_EQ(handler.GetName(), "ODT");
    EXPECT_EQ(handler.GetExtension(), "odt");
    EXPECT_EQ(handler.GetType(), 6);
    // The literal is wide because wxWidgets returns the class name as wide characters.
    EXPECT_STREQ(handler.GetClassInfo()->GetClassName(), L"wxRichTextODTHandler");
}

TEST(RichTextODTHandler, PictureTypesAndBase64)
{
    // A type outside the five known formats, whether XPM or 0, gets "image/unknown" and not an
    // empty string.
    const struct
    {
        int type;
        const char* mime;
    } rows[] = {{wxBITMAP_TYPE_BMP, "image/bmp"},
                {wxBITMAP_TYPE_TIFF, "image/tiff"},
                {wxBITMAP_TYPE_GIF, "image/gif"},
                {wxBITMAP_TYPE_PNG, "image/png"},
                {wxBITMAP_TYPE_JPEG, "image/jpeg"},
                {wxBITMAP_TYPE_XPM, "image/unknown"},
                {0, "image/unknown"}};
    for (const auto& row : rows)
        EXPECT_EQ(wxRichTextODTHandler::GetMimeType(row.type), row.mime) << row.type;
    // Lengths 0 to 3 go through every case of base64 padding. The last value starts with a zero
    // byte, so its length of 12 is given explicitly: four bytes and the eight characters of "
    // journal".
    for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                                     std::string("\x00\xff\x10\x80 journal", 12)}) {
        // The caller owns the returned array, and the array form of unique_ptr releases it with
        // delete[].
        std::unique_ptr<wchar_t[]> encoded(
            wxRichTextODTHandler::b64enc(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        EXPECT_EQ(wxString(encoded.get()), wxBase64Encode(bytes.data(), bytes.size()));
    }
    // Fixes the scale that the frame sizes rest on: pixels * 100 / 3688.
    EXPECT_DOUBLE_EQ(wxRichTextODTHandler().PixelsToCm(3688), 100.0);
    EXPECT_EQ(wxRichTextODTHandler().PixelsToCm(0), 0.0);
}

} // namespace
