#include "CEDFFile.h"

#include <wx/intl.h>

#include <cmath>
#include <limits>

namespace {

wxString EDFOpenFailureText(int code)
{
    switch (code) {
    case EDFLIB_NO_SUCH_FILE_OR_DIRECTORY:
        return _("no such file or folder");
    case EDFLIB_FILE_CONTAINS_FORMAT_ERRORS:
        return _("the file is not a valid EDF or EDF+ file");
    case EDFLIB_FILE_IS_DISCONTINUOUS:
        return _("the file is a discontinuous EDF+ file");
    case EDFLIB_NUMBER_OF_SIGNALS_INVALID:
        return _("the file holds an invalid number of signals");
    case EDFLIB_FILE_READ_ERROR:
        return _("the file cannot be read");
    case EDFLIB_FILE_ALREADY_OPENED:
        return _("the file is already open");
    case EDFLIB_MAXFILES_REACHED:
        return _("too many EDF files are open");
    case EDFLIB_MALLOC_ERROR:
        return _("not enough memory");
    default:
        return wxString::Format(_("EDF open error %d"), code);
    }
}

} // namespace

CEDFFile::CEDFFile() = default;

CEDFFile::CEDFFile(const wxString& path)
{
    openEDFFile(path);
}

CEDFFile::CEDFFile(const CEDFFile& other)
{
    assign(other);
}

CEDFFile& CEDFFile::operator=(const CEDFFile& other)
{
    assign(other);
    return *this;
}

CEDFFile::~CEDFFile()
{
    closeEDFFile();
}

void CEDFFile::assign(const CEDFFile& other)
{
    if (this == &other)
        return;
    closeEDFFile();
    m_header_record = other.m_header_record;
    m_open_failure = other.m_open_failure;
}

int CEDFFile::openEDFFile(const wxString& path)
{
    closeEDFFile();
    m_open_failure.clear();
    const int code = edfopen_file_readonly(path.utf8_str().data(), &m_header_record, EDFLIB_DO_NOT_READ_ANNOTATIONS);
    if (code != 0) {
        m_open_failure = EDFOpenFailureText(m_header_record.filetype < 0 ? m_header_record.filetype : code);
        return -1;
    }
    m_header = &m_header_record;
    return 0;
}

void CEDFFile::closeEDFFile()
{
    if (!m_header)
        return;
    edfclose_file(m_header->handle);
    m_header = nullptr;
}

int CEDFFile::GetnoOfSignals() const
{
    return m_header ? m_header->edfsignals : -1;
}

wxString CEDFFile::GetsignalName(int i) const
{
    return HasSignal(i) ? wxString::FromUTF8(m_header->signalparam[i].label) : wxString();
}

wxString CEDFFile::GetphysicalDimension(int i) const
{
    return HasSignal(i) ? wxString::FromUTF8(m_header->signalparam[i].physdimension) : wxString();
}

int CEDFFile::GetSamplingSpeed(int i) const
{
    if (!HasSignal(i) || m_header->datarecord_duration <= 0)
        return 1;
    const double per_record = m_header->signalparam[i].smp_in_datarecord;
    const double rate = std::trunc(per_record * 10000000.0 / static_cast<double>(m_header->datarecord_duration) + 0.5);
    // Many samples in a record of a few tenths of a microsecond: a damaged header.
    if (!(rate <= static_cast<double>(std::numeric_limits<int>::max())))
        return -1;
    return static_cast<int>(rate);
}

long CEDFFile::GetNumPoints(int i) const
{
    if (!HasSignal(i))
        return 1;
    return static_cast<long>(m_header->signalparam[i].smp_in_file);
}

int CEDFFile::readSamples(int signal, int n, double* buffer)
{
    if (!HasSignal(signal))
        return -1;
    return edfread_physical_samples(m_header->handle, signal, n, buffer);
}
