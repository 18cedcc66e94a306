/*
 * Ties the removal of a file to the end of its guard object, unless Keep came first.
 */
#include "CExportFile.h"

#include <sys/stat.h>
#include <unistd.h>

CExportFile::~CExportFile()
{
    if (!m_keep)
        RemovePartial(m_path);
}

void CExportFile::RemovePartial(const wxString& path)
{
    const wxScopedCharBuffer name = path.fn_str();
    struct stat info;
    // lstat does not follow symbolic links, so a link at the path is left alone.
    if (::lstat(name.data(), &info) == 0 && S_ISREG(info.st_mode))
        ::unlink(name.data());
}
