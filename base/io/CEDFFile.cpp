/*
 * Wraps one EDFlib handle and translates the library's units and codes into the program's. Opening
 * fills the header record, and only a successful open points the header pointer at it. The query
 * and read methods test that pointer first, so a closed object gives fallback values without
 * calling the library. Opening, assignment and destruction all close through the same method,
 * which releases the handle once.
 */
#include "CEDFFile.h"

#include "CEDFHeaderCheck.h"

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
    // The result is dropped here; IsOpen and GetOpenFailure tell the caller how it went.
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
    // Closing comes before the record is overwritten, because the record holds the open handle.
    closeEDFFile();
    // The copied record carries the source's handle number, but m_header stays null, so this
    // object never reads through or closes a handle it does not own.
    m_header_record = other.m_header_record;
    m_open_failure = other.m_open_failure;
    m_annotations_damaged = other.m_annotations_damaged;
}

int CEDFFile::openEDFFile(const wxString& path)
{
    closeEDFFile();
    m_open_failure.clear();
    m_annotations_damaged = false;
    int code = edfopen_file_readonly(path.utf8_str().data(), &m_header_record, EDFLIB_READ_ANNOTATIONS);
    // The annotations are checked with the header: a file whose signals open without them
    // has damaged annotations, which the import names after the signals' own faults.
    if (code != 0 && m_header_record.filetype == EDFLIB_FILE_CONTAINS_FORMAT_ERRORS) {
        // The second open fills its own record, so if it fails too, the first open's reason
        // survives for the text below.
        edf_hdr_struct without{};
        if (edfopen_file_readonly(path.utf8_str().data(), &without, EDFLIB_DO_NOT_READ_ANNOTATIONS) == 0) {
            m_header_record = without;
            m_annotations_damaged = true;
            code = 0;
        }
    }
    if (code != 0) {
        // On failure EDFlib leaves its reason as a negative filetype; the returned code serves
        // only when there is none.
        const int reason = m_header_record.filetype < 0 ? m_header_record.filetype : code;
        const bool header_at_fault = reason == EDFLIB_FILE_CONTAINS_FORMAT_ERRORS || reason == EDFLIB_FILE_READ_ERROR;
        // The header is examined only when the content is at fault. If no field can be named, the
        // general text for the reason is used.
        const wxString field = header_at_fault ? CEDFHeaderCheck::FirstFault(path) : wxString();
        m_open_failure = field.empty() ? EDFOpenFailureText(reason) : field;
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
    // The duration is in units of 100 ns and halves round up: 125 samples in 20000000 units (2 s)
    // are 62.5 per second and give 63. One sample in 3 s gives 0.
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
    // A successful read moves the signal's read position on, so repeated calls walk through the
    // signal.
    return edfread_physical_samples(m_header->handle, signal, n, buffer);
}

wxDateTime CEDFFile::GetStartTime() const
{
    if (!m_header)
        return wxDateTime();
    const edf_hdr_struct& h = *m_header;
    // The month is checked before the cast below, where EDF's 1 to 12 become wxDateTime's 0 to 11.
    if (h.startdate_month < 1 || h.startdate_month > 12)
        return wxDateTime();
    // The fraction is in units of 100 ns: 2500000 gives 250 ms.
    const auto milliseconds = static_cast<wxDateTime::wxDateTime_t>(h.starttime_subsecond / 10000);
    wxDateTime start;
    start.Set(static_cast<wxDateTime::wxDateTime_t>(h.startdate_day),
              static_cast<wxDateTime::Month>(h.startdate_month - 1), h.startdate_year,
              static_cast<wxDateTime::wxDateTime_t>(h.starttime_hour),
              static_cast<wxDateTime::wxDateTime_t>(h.starttime_minute),
              static_cast<wxDateTime::wxDateTime_t>(h.starttime_second), milliseconds);
    return start;
}

std::vector<CEDFAnnotation> CEDFFile::GetAnnotations() const
{
    std::vector<CEDFAnnotation> annotations;
    if (!m_header)
        return annotations;
    for (long long n = 0; n < m_header->annotations_in_file; ++n) {
        edf_annotation_struct read{};
        // A failed read ends the list but keeps the annotations read so far.
        if (edf_get_annotation(m_header->handle, static_cast<int>(n), &read) != 0)
            break;
        CEDFAnnotation annotation;
        // An onset of 15000000 units of 100 ns becomes 1.5 seconds.
        annotation.onset = static_cast<double>(read.onset) / static_cast<double>(EDFLIB_TIME_DIMENSION);
        annotation.text = wxString::FromUTF8(read.annotation);
        annotations.push_back(annotation);
    }
    return annotations;
}
