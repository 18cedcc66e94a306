#include "CSafeFileSave.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/wfstream.h>

CSafeFileSave::CSafeFileSave(const wxString& target, Durability durability)
    : m_target(target), m_temporary(TemporaryPath(target)), m_durability(durability)
{
    wxLogNull quiet;
    // A temporary file left behind by an earlier failure is overwritten.
    m_stream = std::make_unique<wxFileOutputStream>(m_temporary);
    if (!m_stream->IsOk())
        m_stream.reset();
}

CSafeFileSave::~CSafeFileSave()
{
    Discard();
}

wxString CSafeFileSave::TemporaryPath(const wxString& target)
{
    return target + wxT(".tmp");
}

bool CSafeFileSave::IsOk() const
{
    return m_stream && m_stream->IsOk();
}

wxOutputStream& CSafeFileSave::GetStream()
{
    return *m_stream;
}

bool CSafeFileSave::Commit()
{
    if (!IsOk()) {
        Discard();
        return false;
    }
    wxLogNull quiet;
    // The bytes reach the disk before the rename, so the rename never puts a file in
    // place whose content is still on its way.
    const bool flushed = m_durability == Durability::CACHE || m_stream->GetFile()->Flush();
    const bool written = flushed && m_stream->IsOk() && !m_stream->GetFile()->Error();
    const bool closed = m_stream->Close();
    m_stream.reset();
    if (!written || !closed || !wxRenameFile(m_temporary, m_target, true)) {
        wxRemoveFile(m_temporary);
        return false;
    }
    return true;
}

void CSafeFileSave::Discard()
{
    if (!m_stream)
        return;
    wxLogNull quiet;
    m_stream->Close();
    m_stream.reset();
    wxRemoveFile(m_temporary);
}
