// Read access to one EDF or EDF+ file.
#pragma once

#include <edflib.h>

#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

// One EDF+ annotation: its onset in seconds from the file's start and its text.
struct CEDFAnnotation
{
    double onset = 0;
    wxString text;
};

// Opens a file through EDFlib and answers its signals' labels, dimensions, rates and sample
// counts, and reads a signal's samples in physical units. Open exactly while the header
// pointer is set; copies take the header record and are never open.
class CEDFFile
{
public:
    CEDFFile();
    explicit CEDFFile(const wxString& path);
    CEDFFile(const CEDFFile& other);
    CEDFFile& operator=(const CEDFFile& other);
    virtual ~CEDFFile();

    void assign(const CEDFFile& other);
    // 0 opened, -1 failed (GetOpenFailure says why, naming the header field at fault
    // where it can); the annotations are read with the header.
    int openEDFFile(const wxString& path);
    void closeEDFFile();
    bool IsOpen() const { return m_header != nullptr; }

    // -1 when not open; the annotations signal is not counted.
    int GetnoOfSignals() const;
    wxString GetsignalName(int i) const;
    wxString GetphysicalDimension(int i) const;
    // Samples per second, rounded; 1 when not open or i names no signal, -1 when the
    // header's rate does not fit an int (a damaged header).
    int GetSamplingSpeed(int i) const;
    // Samples of signal i in the file; 1 when not open or without signals.
    long GetNumPoints(int i) const;
    static int doubleSize() { return static_cast<int>(sizeof(double)); }
    // Up to n samples of the signal from its read position; the number read, or -1.
    int readSamples(int signal, int n, double* buffer);
    // The start date and time of the recording the header gives (with its fraction of a
    // second); invalid when not open.
    wxDateTime GetStartTime() const;
    // The EDF+ annotations, in the order of the file; none when not open.
    std::vector<CEDFAnnotation> GetAnnotations() const;
    // The signals opened, but the EDF+ annotations break the format (none are read).
    bool AnnotationsDamaged() const { return m_annotations_damaged; }
    // Why the last open failed, in the system's words; empty after a good open.
    wxString GetOpenFailure() const { return m_open_failure; }

private:
    bool HasSignal(int i) const { return m_header && i >= 0 && i < m_header->edfsignals; }

    edf_hdr_struct m_header_record{};
    edf_hdr_struct* m_header = nullptr;
    wxString m_open_failure;
    bool m_annotations_damaged = false;
};
