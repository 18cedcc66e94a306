// What every fuzz harness shares: the toolkit started once per process with its log
// silenced, the input as a byte stream or as a file in the process's own scratch folder,
// and one data module for the process.
#pragma once

#include "CDataModule.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>

#include <unistd.h>

namespace zvofuzz {

class FuzzApp : public wxAppConsole
{
public:
    int OnRun() override { return 0; }
};

// The scratch folder of this process (a new one below the system's temporary folder),
// removed when the process ends normally. Inputs that are files, and every working
// folder a reader uses, lie inside it, so anything a reader writes outside it is a fault.
// Its name is never destroyed, so that the removal at the end still finds it.
inline const wxString& ScratchFolder()
{
    static const wxString* const folder = [] {
        std::string pattern = (wxFileName::GetTempDir() + "/zvofuzz-XXXXXX").ToStdString();
        const char* made = mkdtemp(pattern.data());
        if (!made)
            std::abort();
        std::atexit([] { wxFileName::Rmdir(ScratchFolder(), wxPATH_RMDIR_RECURSIVE); });
        return new wxString(wxString::FromUTF8(made));
    }();
    return *folder;
}

// Starts the toolkit (a console application object, as the document expects) and silences
// its log: a damaged input may make the toolkit's readers complain on every run.
inline void StartToolkit()
{
    static wxInitializer initializer;
    static FuzzApp app;
    static bool started = false;
    if (started)
        return;
    started = true;
    if (!initializer.IsOk())
        std::abort();
    wxAppConsole::SetInstance(&app);
    wxLog::EnableLogging(false);
}

// The data module the list readers read into, made once: making one builds every default
// table (a quarter of a second under the sanitizers), and each reader replaces the lists
// it reads. Never destroyed, so no input pays for its tables going.
inline CDataModule& SharedDataModule()
{
    static CDataModule* module = new CDataModule();
    return *module;
}

// The input read by a data module's reader of one entry, as a data file's entry is read.
inline int ReadIntoDataModule(int (CDataModule::*read)(wxInputStream&), const uint8_t* data, size_t size)
{
    wxMemoryInputStream bytes(data, size);
    (SharedDataModule().*read)(bytes);
    return 0;
}

// The input read as records one after the other, as their list reads them: each record's
// reader is false at the end line of the whole list. A record that took no byte would
// loop, so no more records are read than there are bytes.
template <class Record> int ReadRecordsInTurn(const uint8_t* data, size_t size)
{
    wxMemoryInputStream bytes(data, size);
    for (size_t record = 0; record <= size && bytes.IsOk() && !bytes.Eof(); ++record) {
        Record read;
        if (!read.ReadHeader(bytes))
            break;
    }
    return 0;
}

// Whether a reader took its record: true, or the code 0.
template <class Result> bool Took(Result result)
{
    if constexpr (std::is_same_v<Result, bool>)
        return result;
    else
        return result == 0;
}

// The input read into a new record, and the record written again when the reader took it,
// as the program saves what it loaded: the writer must cope with whatever the reader kept.
template <class Record, class ReadResult, class WriteResult>
int ReadAndWriteAgain(const uint8_t* data, size_t size, ReadResult (Record::*read)(wxInputStream&),
                      WriteResult (Record::*write)(wxOutputStream&) const)
{
    wxMemoryInputStream in(data, size);
    Record record;
    if (!Took((record.*read)(in)))
        return 0;
    wxMemoryOutputStream out;
    (record.*write)(out);
    return 0;
}

inline wxMemoryInputStream Bytes(const uint8_t* data, size_t size)
{
    return wxMemoryInputStream(data, size);
}

// The input written whole as the file name inside the scratch folder; its path.
inline wxString AsFile(const uint8_t* data, size_t size, const wxString& name)
{
    const wxString path = ScratchFolder() + "/" + name;
    wxFFile file(path, "wb");
    if (!file.IsOpened() || file.Write(data, size) != size || !file.Close())
        std::abort();
    return path;
}

} // namespace zvofuzz
