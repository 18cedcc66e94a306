#include "CStreamCopy.h"
#include "ZvoErrorCodes.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/wfstream.h>

#include <memory>

namespace {

constexpr size_t CHUNK_BYTES = 1 << 20;

// A read that ends without error has reached the end of the stream.
bool EndedCleanly(const wxInputStream& in)
{
    const wxStreamError error = in.GetLastError();
    return error == wxSTREAM_NO_ERROR || error == wxSTREAM_EOF;
}

// Reads in to its end, handing each piece to put; false when put refuses or reading fails.
template <class Put> bool ReadAll(wxInputStream& in, Put put)
{
    std::unique_ptr<char[]> chunk(new char[CHUNK_BYTES]);
    for (;;) {
        in.Read(chunk.get(), CHUNK_BYTES);
        const size_t got = in.LastRead();
        if (got > 0 && !put(chunk.get(), got))
            return false;
        if (got == 0 || !in.IsOk())
            return EndedCleanly(in);
    }
}

} // namespace

bool CStreamCopy::Copy(wxInputStream& in, wxOutputStream& out)
{
    const bool read = ReadAll(in, [&out](const char* bytes, size_t size) {
        out.Write(bytes, size);
        return out.LastWrite() == size && out.IsOk();
    });
    return read && out.IsOk();
}

bool CStreamCopy::Drain(wxInputStream& in)
{
    return ReadAll(in, [](const char*, size_t) { return true; });
}

int CStreamCopy::CopyFileInto(const wxString& path, wxOutputStream& out)
{
    wxLogNull quiet;
    wxFFileInputStream file(path, wxT("rb"));
    if (!file.IsOk())
        return ERROR_OPENING_FOR_READING;
    bool written = true;
    const bool read = ReadAll(file, [&out, &written](const char* bytes, size_t size) {
        out.Write(bytes, size);
        written = out.LastWrite() == size && out.IsOk();
        return written;
    });
    if (!written)
        return ERROR_OPENING_FOR_WRITING;
    return read ? 0 : ERROR_OPENING_FOR_READING;
}

int CStreamCopy::CopyIntoFile(wxInputStream& in, const wxString& path)
{
    wxLogNull quiet;
    wxFFileOutputStream file(path, wxT("wb"));
    if (!file.IsOk())
        return ERROR_OPENING_FOR_READING;
    const bool copied = Copy(in, file);
    const bool closed = file.Close();
    if (copied && closed)
        return 0;
    // Nothing half written stays: a copy cut short is no file of the entry's.
    wxRemoveFile(path);
    return ERROR_OPENING_FOR_READING;
}
