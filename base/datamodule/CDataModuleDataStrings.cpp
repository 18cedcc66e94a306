// The rows the value bars and the XY and FFT windows send to the journal, and the
// pressure-volume loop's rows for its comma-separated export file.
#include "CDataModule.h"

#include "PlurimondDefines.h"

#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <charconv>
#include <iterator>

namespace {

const wxChar* const EXPORT_FILE_SEPARATOR = wxT(", ");

enum class BarNumberFormat
{
    GENERAL,
    FIXED
};

// A number as "%g" or "%f" formats it, in the user's locale for the journal or in the C
// locale for a file that other programs read.
wxString BarNumberText(double value, BarNumberFormat format, bool c_locale)
{
    if (!c_locale)
        return wxString::Format(format == BarNumberFormat::GENERAL ? "%g" : "%f", value);
    char text[400];
    const auto result = format == BarNumberFormat::GENERAL
                            ? std::to_chars(std::begin(text), std::end(text), value, std::chars_format::general, 6)
                            : std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, 6);
    return wxString::FromAscii(text, static_cast<size_t>(result.ptr - text));
}

// The short label of an output; an output past the table has none.
template <typename Labels> wxString BarOutputLabel(const Labels& labels, int output)
{
    const size_t count = std::size(labels);
    return output >= 0 && static_cast<size_t>(output) < count ? wxGetTranslation(labels[output]) : wxString();
}

template <typename Labels>
wxString ValueBarRow(CZvoOnlineCalcData& record, const std::vector<double>& values, const Labels& labels,
                     const wxString& separator, BarNumberFormat format, bool c_locale)
{
    wxString text;
    if (record.m_enabled == 1) {
        record.m_enabled = 2;
        for (const int32_t output : record.m_values_used)
            text << BarOutputLabel(labels, output) << separator;
        text << wxT("\n");
    }
    for (const int32_t output : record.m_values_used) {
        const double value =
            output >= 0 && static_cast<size_t>(output) < values.size() ? values[static_cast<size_t>(output)] : 0;
        text << BarNumberText(value, format, c_locale) << separator;
    }
    return text + wxT("\n");
}

wxString WindowRowText(const wxArrayString& row, const wxString& separator)
{
    wxString text;
    for (const wxString& value : row)
        text << value << separator;
    return text + wxT("\n");
}

// Appends the text to the file as UTF-8; a file that cannot be opened loses the row.
void AppendToExportFile(const wxString& path, const wxString& text)
{
    wxLogNull quiet;
    wxFFile file(path, wxT("ab"));
    if (!file.IsOpened())
        return;
    const wxScopedCharBuffer bytes = text.utf8_str();
    file.Write(bytes.data(), bytes.length());
    file.Close();
}

} // namespace

// The record's latest row: the one its calculator published, or, while no recording runs and
// none was published, the values the record holds.
std::vector<double> CDataModule::ValueBarValues(const CZvoOnlineCalcData& record)
{
    double row[CZvoPublishedRow::CAPACITY];
    const int count = record.ReadPublishedRow(row, CZvoPublishedRow::CAPACITY);
    if (count > 0)
        return std::vector<double>(row, row + count);
    int refused = 0;
    if (RefuseWhileWorker(refused))
        return std::vector<double>();
    return record.m_values;
}

wxString CDataModule::GetPVLoopDataString()
{
    CZvoOnlineCalcData& record = m_online_calcs[CZvoOnlineCalcData::TYPE_PV_LOOP - 1];
    const bool to_file = record.m_export_mode >= 2;
    const wxString separator = to_file ? wxString(EXPORT_FILE_SEPARATOR) : m_display_settings.DataSeparatorText();
    const wxString text = ValueBarRow(record, ValueBarValues(record), CZvoOnlineCalcData::Online_PVLOOP_Short_Labels,
                                      separator, BarNumberFormat::GENERAL, to_file);
    if (!to_file)
        return text;
    AppendToExportFile(record.m_export_file, text);
    return wxString();
}

wxString CDataModule::GetBPDataString(int bar)
{
    if (bar < 0 || bar > 7)
        return wxString();
    CZvoOnlineCalcData& record = m_online_calcs[CZvoOnlineCalcData::TYPE_BP_FIRST + bar - 1];
    return ValueBarRow(record, ValueBarValues(record), CZvoOnlineCalcData::Online_BP_Short_Labels,
                       m_display_settings.DataSeparatorText(), BarNumberFormat::FIXED, false);
}

wxString CDataModule::GetMBDataString()
{
    CZvoOnlineCalcData& record = m_online_calcs[CZvoOnlineCalcData::TYPE_METABOLIC - 1];
    return ValueBarRow(record, ValueBarValues(record), CZvoOnlineCalcData::Online_MB_Short_Labels,
                       m_display_settings.DataSeparatorText(), BarNumberFormat::FIXED, false);
}

wxString CDataModule::GetMCDataString()
{
    CZvoOnlineCalcData& record = m_online_calcs[CZvoOnlineCalcData::TYPE_MIXING_CHAMBER - 1];
    return ValueBarRow(record, ValueBarValues(record), CZvoOnlineCalcData::Online_MC_Short_Labels,
                       m_display_settings.DataSeparatorText(), BarNumberFormat::FIXED, false);
}

wxString CDataModule::GetOSBDataString()
{
    CZvoOnlineCalcData& record = m_online_calcs[CZvoOnlineCalcData::TYPE_VITAL_SIGNS - 1];
    return ValueBarRow(record, ValueBarValues(record), Online_OSB_Short_Labels, m_display_settings.DataSeparatorText(),
                       BarNumberFormat::FIXED, false);
}

wxString CDataModule::GetXYDataString()
{
    return WindowRowText(m_xy_values, m_display_settings.DataSeparatorText());
}

wxString CDataModule::GetFFTDataString()
{
    return WindowRowText(m_fft_values, m_display_settings.DataSeparatorText());
}
