// The package: the small XML entries, the temporary folder and the zip archive.
#include "wxRichTextODTHandler.h"

#include "FileUtilities.h"
#include "RichTextPictureEncoding.h"

#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/stream.h>
#include <wx/zipstrm.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

wxIMPLEMENT_CLASS(wxRichTextODTHandler, wxRichTextFileHandler);

int wxRichTextODTHandler::sm_fileCounter = 1;
wxArrayString wxRichTextODTHandler::sm_automaticStyles;

namespace {

// Namespace names are identifiers that XML readers compare character by character, so changing one
// makes every element under it unknown to them.
const char* const OFFICE_NS = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
const char* const XLINK_NS = "http://www.w3.org/1999/xlink";
const char* const DC_NS = "http://purl.org/dc/elements/1.1/";
const char* const META_NS = "urn:oasis:names:tc:opendocument:xmlns:meta:1.0";
const char* const CONFIG_NS = "urn:oasis:names:tc:opendocument:xmlns:config:1.0";
const char* const OOO_NS = "http://openoffice.org/2004/office";

// The file-creation mask of the process, read without changing it.
mode_t ProcessUmask()
{
    // umask() can only report the mask by replacing it, which other threads creating files would
    // notice. The kernel prints the mask in octal: a line with 0022 after the colon gives 022, as
    // strtoul skips the blank before it.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "Umask:") == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    // Used where the status file or its line is absent; new archives then get mode 0644.
    return 022;
}

// The mode a replaced archive keeps, or that of a new file.
mode_t ArchiveMode(const wxString& path)
{
    struct stat existing;
    // Only a regular file passes on its mode. The mask 07777 cuts off the file type bits and keeps
    // the permission, set-id and sticky bits.
    if (::stat(path.fn_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    // With a mask of 022 this is 0644, what an ordinary newly created file would get.
    return 0666 & ~ProcessUmask();
}

// A new, private file beside the archive; its descriptor and name.
int CreateTemporaryBeside(const wxString& archivePath, std::string& tempName)
{
    // The same folder means the same file system, which the later rename needs to replace the
    // target in one step. For /home/x/a.odt the pattern is /home/x/.a.odt.XXXXXX.
    const wxFileName target(archivePath);
    wxString folder = target.GetPath();
    // A bare file name has no path. Without the dot the pattern would begin with a slash and point
    // into the root folder.
    if (folder.empty())
        folder = ".";
    tempName = std::string((folder + "/." + target.GetFullName() + ".XXXXXX").fn_str());
    // mkstemp writes the chosen name over its argument, so it needs a writable, zero-terminated
    // copy, from which the real name is read back.
    std::vector<char> pattern(tempName.begin(), tempName.end());
    pattern.push_back('\0');
    const int fd = ::mkstemp(pattern.data());
    tempName = pattern.data();
    return fd;
}

// The media type of the package, which readers find by its place at the start of the file.
const char* const PACKAGE_MEDIA_TYPE = "application/vnd.oasis.opendocument.text";
const char* const MEDIA_TYPE_ENTRY = "mimetype";

// The entry that names the package's media type is stored as it is, with no extra field,
// so that its name and its text stand at fixed places after the first local header.
bool StartEntry(wxZipOutputStream& zip, const wxString& name)
{
    // PutNextEntry takes ownership of the entry, even when it fails, so it is not deleted here.
    auto* entry = new wxZipEntry(name);
    if (name == MEDIA_TYPE_ENTRY)
        entry->SetMethod(wxZIP_METHOD_STORE);
    return zip.PutNextEntry(entry);
}

bool WriteZipEntries(wxOutputStream& out, const wxArrayString& sources, const wxArrayString& names)
{
    wxZipOutputStream zip(out, -1, wxConvUTF8);
    bool ok = zip.IsOk();
    // Sources and names are parallel lists: the file at index i is stored under the name at index
    // i.
    for (size_t i = 0; i < sources.GetCount() && i < names.GetCount(); ++i) {
        // Every listed part belongs to the package: one that is missing spoils it.
        if (!wxFileExists(sources[i]) || !StartEntry(zip, names[i])) {
            ok = false;
            // The loop goes on after a failure, but ok never becomes true again, so the caller
            // discards the archive.
            continue;
        }
        if (!FileUtilities::CopyFileToStream(zip, sources[i])) {
            wxLogError(_("Could not add %s to archive."), sources[i]);
            ok = false;
        }
    }
    // Close writes the central directory and can fail itself. It stands first so that it runs
    // whatever ok says.
    return zip.Close() && ok;
}

} // namespace

bool wxRichTextODTHandler::WriteXmlFile(const wxString& path, const std::function<bool(wxOutputStream&)>& write)
{
    // A part that cannot be made is reported once, by the save, in the export's own words.
    wxLogNull quiet;
    wxFileOutputStream file(path);
    if (!file.IsOk())
        return false;
    bool ok = false;
    {
        // The entries are written in many small pieces: they reach the file in large ones.
        wxBufferedOutputStream buffered(file);
        ok = write(buffered);
        // Closing the buffer pushes out what it still holds, so a full disk may show only here. It
        // must happen before the file's own error state is read below.
        ok = buffered.Close() && buffered.IsOk() && ok;
    }
    ok = file.GetLastError() == wxSTREAM_NO_ERROR && ok;
    return file.Close() && ok;
}

bool wxRichTextODTHandler::WriteXmlText(const wxString& path, const std::function<void(wxTextOutputStream&)>& write)
{
    return WriteXmlFile(path, [&write](wxOutputStream& stream) {
        wxTextOutputStream text(stream, wxEOL_UNIX, wxConvUTF8);
        write(text);
        // The text stream sits on top of the other one; flushing it first lets the check below
        // cover all the text.
        text.Flush();
        return stream.IsOk();
    });
}

wxRichTextODTHandler::wxRichTextODTHandler(const wxString& name, const wxString& extension, int type)
    : wxRichTextFileHandler(name, extension, type)
{
}

bool wxRichTextODTHandler::CanHandle(const wxString& filename) const
{
    // Only the extension counts, in any case: Notes.ODT is accepted, and the content is not looked
    // at.
    return wxFileName(filename).GetExt().Lower() == "odt";
}

bool wxRichTextODTHandler::DoLoadFile(wxRichTextBuffer*, wxInputStream&)
{
    return false;
}

// Runs at the start of each body. m_imageFolder is left alone on purpose: it is set before the
// body is written, and WriteImage skips every picture while it is empty.
void wxRichTextODTHandler::Reset()
{
    m_currentListStyle.clear();
    // Minus one means that no list is open; level 0 is the outermost list.
    m_listLevel = -1;
    m_currentBookmark.clear();
    m_bookmarksWritten.clear();
    m_imageFiles.clear();
    m_imageTypes.clear();
    m_imageFailed = false;
}

bool wxRichTextODTHandler::DeleteTemporaryImages()
{
    return DeleteTemporaryImages(0, m_imageFiles);
}

bool wxRichTextODTHandler::DeleteTemporaryImages(int, const wxArrayString& files)
{
    // Files that are gone or cannot be removed are passed over silently, and the result is true in
    // either case.
    wxLogNull quiet;
    for (const wxString& file : files) {
        if (wxFileExists(file))
            wxRemoveFile(file);
    }
    return true;
}

int wxRichTextODTHandler::PurgeAutomaticStyles(wxRichTextStyleSheet* styleSheet)
{
    int removed = 0;
    for (const wxString& name : sm_automaticStyles) {
        if (!styleSheet)
            break;
        // The name alone does not tell the kind of style, so the three kinds are tried in turn.
        // The false keeps the search to this sheet, since RemoveStyle can only take out what the
        // sheet itself holds.
        wxRichTextStyleDefinition* def = styleSheet->FindParagraphStyle(name, false);
        if (!def)
            def = styleSheet->FindCharacterStyle(name, false);
        if (!def)
            def = styleSheet->FindListStyle(name, false);
        if (def && styleSheet->RemoveStyle(def, true))
            ++removed;
    }
    // The names are forgotten even without a sheet; the result is then 0.
    sm_automaticStyles.clear();
    return removed;
}

double wxRichTextODTHandler::PixelsToCm(int pixels)
{
    // The divisor is a double, so nothing is cut off: 461 pixels give 12.5 cm.
    return pixels / 36.88;
}

bool wxRichTextODTHandler::SaveFile(wxRichTextBuffer* buffer, const wxString& filename)
{
    const wxString temp = FileUtilities::GetTempDirectory();
    if (!wxDirExists(temp)) {
        wxLogError("%s", _("Sorry, could not find a temporary directory for writing ODT file."));
        return false;
    }
    // The package is put together in a folder of its own that only this process can
    // enter, so that two saves never meet and nobody can plant files in it.
    std::string pattern((temp + "/odtXXXXXX").fn_str());
    // mkdtemp fills in the X characters in place and creates the folder with mode 0700. On failure
    // it returns null, ok stays false and there is no folder to remove.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    bool ok = false;
    if (::mkdtemp(name.data())) {
        const wxString folder(name.data(), wxConvFile);
        wxArrayString sources;
        wxArrayString entries;
        // The archive is begun only when all parts were written, so a failed body never touches
        // the target's folder.
        ok = WritePackageEntries(folder, buffer, sources, entries) && CreateZipArchive(filename, sources, entries);
        // The archive holds copies of the parts by now, so the folder goes after success and
        // failure alike. The picture paths pointed into it and are cleared with it.
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        m_imageFolder.clear();
        m_imageFiles.clear();
        m_imageTypes.clear();
    }
    if (!ok)
        wxLogError("%s", _("Could not write to OpenDocument file."));
    return ok;
}

bool wxRichTextODTHandler::WritePackageEntries(const wxString& folder, wxRichTextBuffer* buffer, wxArrayString& sources,
                                               wxArrayString& names)
{
    const wxString metaInf = folder + "/META-INF";
    const wxString pictures = folder + "/Pictures";
    if (!wxMkdir(metaInf, 0700) || !wxMkdir(pictures, 0700))
        return false;
    // Has to be set before content.xml is written, because WriteImage builds its file paths from
    // it.
    m_imageFolder = pictures;
    const wxString generator =
        m_documentProperties.m_generator.empty() ? wxString("wxWidgets") : m_documentProperties.m_generator;
    const wxString mediaType = folder + "/" + MEDIA_TYPE_ENTRY;
    const wxString manifest = metaInf + "/manifest.xml";
    const wxString content = folder + "/content.xml";
    const wxString meta = folder + "/meta.xml";
    const wxString settings = folder + "/settings.xml";
    const wxString styles = folder + "/styles.xml";
    // Written as raw bytes with no line end, since the entry must hold the media type and nothing
    // else.
    if (!WriteXmlFile(mediaType, [](wxOutputStream& stream) {
            return stream.Write(PACKAGE_MEDIA_TYPE, std::strlen(PACKAGE_MEDIA_TYPE)).IsOk();
        }))
        return false;
    if (!CreateMetaXml(meta, generator, m_documentProperties.m_language) || !CreateSettingsXml(settings))
        return false;
    if (!WriteXmlFile(content, [this, buffer](wxOutputStream& stream) { return DoSaveFile(buffer, stream); }))
        return false;
    // The manifest lists the pictures, which the body has written by now, and styles made
    // while the body was written are part of the sheet.
    if (!CreateManifestXml(manifest) || !WriteStyles(styles, buffer->GetStyleSheet(), m_documentProperties))
        return false;
    // The archive keeps this order, and the media type entry must come first. The two arrays match
    // by index, so a new part needs a line in both, and one in the manifest.
    const wxString parts[] = {mediaType, content, meta, settings, styles, manifest};
    const char* const partNames[] = {MEDIA_TYPE_ENTRY, "content.xml", "meta.xml",
                                     "settings.xml",   "styles.xml",  "META-INF/manifest.xml"};
    for (size_t i = 0; i < WXSIZEOF(parts); ++i) {
        sources.Add(parts[i]);
        names.Add(partNames[i]);
    }
    // A picture file Image3.png becomes the entry Pictures/Image3.png, the same path that the body
    // and the manifest use.
    for (const wxString& image : m_imageFiles) {
        sources.Add(image);
        names.Add("Pictures/" + wxFileName(image).GetFullName());
    }
    return true;
}

bool wxRichTextODTHandler::CreateZipArchive(const wxString& archivePath, const wxArrayString& sources,
                                            const wxArrayString& names)
{
    // The archive is written beside its target and takes the target's place only when it
    // is complete: a failed save leaves an existing file as it was.
    std::string tempName;
    const int fd = CreateTemporaryBeside(archivePath, tempName);
    if (fd < 0)
        return false;
    // mkstemp creates the file with mode 0600, so the final mode has to be set. A failure here
    // spoils the save, but the steps below still run and close the file.
    bool ok = ::fchmod(fd, ArchiveMode(archivePath)) == 0;
    {
        // Takes over the descriptor and closes it. The output stream below only borrows this file,
        // and ends before the sync.
        wxFile file(fd);
        {
            wxFileOutputStream out(file);
            ok = WriteZipEntries(out, sources, names) && out.IsOk() && ok;
        }
        // The data must be on disk before the rename; otherwise a crash could leave the target's
        // name on an incomplete file. Each step is called before ok is tested, so none is skipped.
        ok = ::fsync(fd) == 0 && ok;
        ok = file.Close() && ok;
    }
    if (ok)
        ok = ::rename(tempName.c_str(), archivePath.fn_str()) == 0;
    if (!ok)
        ::unlink(tempName.c_str());
    return ok;
}

bool wxRichTextODTHandler::CreateMetaXml(const wxString& path, const wxString& generator, const wxString& language)
{
    return WriteXmlText(path, [&](wxTextOutputStream& out) {
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out << "<!DOCTYPE office:document-meta PUBLIC \"-//OpenOffice.org//DTD OfficeDocument 1.0//EN\" "
               "\"office.dtd\">\n";
        out << "<office:document-meta xmlns:office=\"" << OFFICE_NS << "\" xmlns:xlink=\"" << XLINK_NS
            << "\" xmlns:dc=\"" << DC_NS << "\" xmlns:meta=\"" << META_NS << "\" xmlns:ooo=\"" << OOO_NS
            << "\" office:version=\"1.0\">\n\n";
        out << " <office:meta>\n";
        // Generator and language come from the document properties and may hold markup characters,
        // so both are escaped.
        out << "  <meta:generator>" << ProcessText(generator) << "\n  </meta:generator>\n";
        out << "  <dc:language>" << ProcessText(language) << "</dc:language>\n";
        for (int i = 1; i <= 4; ++i)
            out << "  <meta:user-defined meta:name=\"Info " << i << "\"/>\n";
        out << " </office:meta>\n";
        out << "</office:document-meta>\n";
    });
}

bool wxRichTextODTHandler::CreateSettingsXml(const wxString& path)
{
    return WriteXmlText(path, [&](wxTextOutputStream& out) {
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        // No settings are stored; the root element is there because the manifest lists
        // settings.xml.
        out << "<office:document-settings xmlns:office=\"" << OFFICE_NS << "\" xmlns:xlink=\"" << XLINK_NS
            << "\" xmlns:config=\"" << CONFIG_NS << "\" xmlns:ooo=\"" << OOO_NS << "\" office:version=\"1.0\">\n";
        out << "</office:document-settings>\n";
    });
}

bool wxRichTextODTHandler::CreateManifestXml(const wxString& path)
{
    return WriteXmlText(path, [this](wxTextOutputStream& out) {
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE manifest:manifest PUBLIC \"-//OpenOffice.org//DTD Manifest 1.0//EN\" \"Manifest.dtd\">\n"
               "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">\n"
            << "<manifest:file-entry manifest:media-type=\"" << PACKAGE_MEDIA_TYPE
            << "\" "
               "manifest:full-path=\"/\"/>\n"
               " <manifest:file-entry manifest:media-type=\"\" manifest:full-path=\"Pictures/\"/>\n"
               " <manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"content.xml\"/>\n"
               " <manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"styles.xml\"/>\n"
               " <manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"meta.xml\"/>\n"
               " <manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"settings.xml\"/>\n";
        // WriteImage adds to both lists together, so index i is one picture's path and type. This
        // is complete only after the body has been written.
        for (size_t i = 0; i < m_imageFiles.GetCount() && i < m_imageTypes.GetCount(); ++i)
            out << " <manifest:file-entry manifest:media-type=\"" << ProcessText(m_imageTypes[i])
                << "\" manifest:full-path=\"Pictures/" << ProcessText(wxFileName(m_imageFiles[i]).GetFullName())
                << "\"/>\n";
        out << "</manifest:manifest>\n";
    });
}

wxString wxRichTextODTHandler::GetMimeType(int bitmapType)
{
    return wxRichTextPictureMimeType(bitmapType);
}

wchar_t* wxRichTextODTHandler::b64enc(const unsigned char* bytes, size_t length)
{
    return wxRichTextBase64Encode(bytes, length);
}
