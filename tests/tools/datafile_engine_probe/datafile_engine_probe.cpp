// "datafile_engine_probe read <file> <folder>": the data module alone, without a document
// or a window, reads the file with its user folder <folder>/user and writes it again as
// <folder>/engine.zvodata (with the output sequences); prints "result <read> <write>" and
// the written path. "write" is not offered.
#include "../ProbeMain.h"
#include "CDataFileReader.h"
#include "CDataFileWriter.h"
#include "CDataModule.h"
#include "RecordedBlocks.h"

#include <cstdio>

namespace {

int NoWrite(const wxString&)
{
    std::fprintf(stderr, "datafile_engine_probe: only read is offered\n");
    return 2;
}

int ReadAndWrite(const wxString& path, const wxString& folder)
{
    CDataModule module;
    zvotest::UseUserFolder(module, folder + "/user");
    CDataFileExtras extras;
    CDataFileReader reader(module, true, false);
    const int read = reader.Open(path) ? reader.Read(extras) : 16;
    const wxString target = folder + "/engine.zvodata";
    const int written = CDataFileWriter(module, extras).Write(target, CDataFileWriter::Content::DATA, true);
    std::printf("result %d %d\n%s\n", read, written, static_cast<const char*>(target.utf8_str()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "datafile_engine_probe", NoWrite, ReadAndWrite);
}
