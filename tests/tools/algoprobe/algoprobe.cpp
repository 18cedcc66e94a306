// Numeric probe of the signal algorithms. One command per line on standard input,
// one line of results on standard output (numbers with 17 significant digits):
//   fir fs flow fhigh order type      configure the FIR filter; prints order, band mode
//   firdef fs p2 p3 p4 p5 function    configure from a definition; prints order, band mode, p4
//   avg n                             running average; prints order
//   coef | lowcoef | respcoef         the FIR filter's kernels
//   stream n x..  | hpstream n x..    per-sample FIR filtering (FilterData, FilterHPData)
//   record n x..  | array n x..       record filtering (queues, arrays)
//   notcharray fs f pass2 n x..       NotchFilterData
//   imp size                          imp_response: count, size of the list, values
//   czfft n re.. im..                 the preview transform: code, re0 im0 re1 im1 ..
//   iir fc fs kind startup | notch f1 f2 | iircoef   the IIR filter and its sections
//   clock n x.. | hpclock n x..       ClockIn, HPFClockIn
//   fft n re.. im.. | sing n isn re.. im..          code, re0 im0 ..
//   realtr n isn a0..an b0..bn        a0..an b0..bn
//   fftw n seed                       against FFTW: maxerr maxmag rmserr rmsmag
//   fftwprepared n seed isn           the same with the length prepared, isn -1 (separate
//                                     arrays), -2 (one interleaved array) or 0 (real input:
//                                     RealFft after PlanReal, times n / 2, against FFTW's
//                                     real-to-complex transform and its conjugate bins)
//   power fs p2 p3 p4 count x..       GetPower
//   powerratio fs c d p4 k e1..ek count x..   GetPowerRatio
//   erf n x..                         CUtilityFunctions::erf
//   temperature sensor f scale offset n x..   CzvoTemperature::CalculateTemperature over x in
//                                     one call (sensor the subtype, f the Fahrenheit flag)
//   temptable sensor                  the sensor's 52 table entries
//   spline n yp1 ypn x1..xn y1..yn m t1..tm   y2[1..n], then the spline at t1..tm
//   awin speed baseline c1 c2 n x..   the analysis-window row over the display values x:
//                                     every numeric function of the catalogue in order
//   dsplfft res speed points c1 c2 power normalize n x..   a display channel's Fourier magnitudes of
//                                     the selection: ok, c1, c2 afterwards, then the bins
//   eegpower speed units grounded n a.. n r..   the band powers per second of a montage channel
//                                     (active a, reference r unless grounded): the record
//                                     count, then alpha beta theta delta of each record
//   eeghead speed type s0..s3 e0..e3 units grounded c1 c2 mark b e n a.. n r..   the EEG
//                                     window's four values of one montage channel between the
//                                     cursors (an artifact b .. e on mapped channel mark, -2 none):
//                                     the right cursor, the segments, then the values (nan "-")
#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "FN_STRUCT.h"
#include "CIIRBesselFilter.h"
#include "CEEGHeadValues.h"
#include "CMontageChannelData.h"
#include "CTempResistanceData.h"
#include "CUtilityFunctions.h"
#include "CzvoTemperature.h"
#include "CZvoFFT.h"
#include "CZvoFilter.h"
#include "../ProbeText.h"
#include "../../support/ZvoTestDisplayWindow.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifdef ZVO_HAVE_FFTW3
#include <fftw3.h>
#endif

namespace {

using probe::Line;
using probe::Out;

struct Probe
{
    CZvoFilter fir;
    CIIRBesselFilter iir;
    CZvoFFT engine;

    static CCompChannelSettings Definition(double fs, double p2, double p3, double p4, double p5)
    {
        CCompChannelSettings s;
        s.m_parameters[0] = fs;
        s.m_parameters[1] = p2;
        s.m_parameters[2] = p3;
        s.m_parameters[3] = p4;
        s.m_parameters[4] = p5;
        return s;
    }

    static std::deque<float> Floats(const std::vector<double>& x) { return std::deque<float>(x.begin(), x.end()); }

    void Transform(Line& in, bool scaled)
    {
        const int n = in.Int();
        const int isn = scaled ? -1 : in.Int();
        std::vector<double> re = in.Numbers(static_cast<size_t>(n));
        std::vector<double> im = in.Numbers(static_cast<size_t>(n));
        const int code = scaled ? engine.fft(re.data(), im.data(), n) : engine.sing(re.data(), im.data(), n, n, n, isn);
        Out out;
        out << code;
        for (int k = 0; k < n; ++k)
            out << re[static_cast<size_t>(k)] << im[static_cast<size_t>(k)];
    }

    void CompareFftw(Line& in, bool prepared)
    {
        const int n = in.Int();
        const int seed = in.Int();
        const int isn = prepared ? in.Int() : -1;
#ifdef ZVO_HAVE_FFTW3
        std::mt19937_64 random(static_cast<uint64_t>(seed));
        std::uniform_real_distribution<double> uniform(-1.0, 1.0);
        std::vector<double> re(static_cast<size_t>(n)), im(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k)
            re[static_cast<size_t>(k)] = uniform(random), im[static_cast<size_t>(k)] = uniform(random);
        std::vector<double> rr = re, ri = im;
        int code = 0;
        if (prepared && isn == 0)
        {
            // FFTW's bins 0 .. n / 2 of the real values, the others their conjugates.
            std::vector<double> half(2 * static_cast<size_t>(n / 2 + 1));
            fftw_plan plan =
                fftw_plan_dft_r2c_1d(n, rr.data(), reinterpret_cast<fftw_complex*>(half.data()), FFTW_ESTIMATE);
            rr = re;
            fftw_execute(plan);
            fftw_destroy_plan(plan);
            for (int k = 0; k < n; ++k)
            {
                const size_t i = static_cast<size_t>(k), h = static_cast<size_t>(k <= n / 2 ? k : n - k);
                rr[i] = half[2 * h], ri[i] = k <= n / 2 ? half[2 * h + 1] : -half[2 * h + 1];
            }
            CZvoFFT planned;
            planned.PlanReal(n);
            code = planned.RealFft(re.data(), im.data(), n);
            for (int k = 0; k < n; ++k)
                re[static_cast<size_t>(k)] *= 0.5 * n, im[static_cast<size_t>(k)] *= 0.5 * n;
        }
        else
        {
            fftw_iodim dim{n, 1, 1};
            fftw_plan plan = fftw_plan_guru_split_dft(1, &dim, 0, nullptr, rr.data(), ri.data(), rr.data(),
                                                      ri.data(), FFTW_ESTIMATE);
            fftw_execute(plan);
            fftw_destroy_plan(plan);
        }
        if (prepared && isn != 0)
        {
            CZvoFFT planned;
            planned.Plan(n);
            std::vector<double> packed(2 * static_cast<size_t>(n));
            for (size_t k = 0; k < static_cast<size_t>(n); ++k)
                packed[2 * k] = re[k], packed[2 * k + 1] = im[k];
            if (isn == -2)
                code = planned.sing(packed.data(), packed.data() + 1, n, n, n, -2);
            else
                code = planned.sing(re.data(), im.data(), n, n, n, -1);
            for (size_t k = 0; isn == -2 && k < static_cast<size_t>(n); ++k)
                re[k] = packed[2 * k], im[k] = packed[2 * k + 1];
        }
        else if (!prepared)
            code = engine.sing(re.data(), im.data(), n, n, n, -1);
        double max_err = 0.0, max_mag = 0.0, sum_err = 0.0, sum_mag = 0.0;
        for (int k = 0; k < n; ++k)
        {
            const size_t i = static_cast<size_t>(k);
            const double err = std::hypot(re[i] - rr[i], im[i] - ri[i]);
            const double mag = std::hypot(rr[i], ri[i]);
            max_err = std::max(max_err, err);
            max_mag = std::max(max_mag, mag);
            sum_err += err * err;
            sum_mag += mag * mag;
        }
        Out() << code << max_err << max_mag << std::sqrt(sum_err / n) << std::sqrt(sum_mag / n);
#else
        (void)n, (void)seed, (void)isn;
        Out() << -1;
#endif
    }

    void Spline(Line& in)
    {
        const int n = in.Int();
        const float yp1 = static_cast<float>(in.Number());
        const float ypn = static_cast<float>(in.Number());
        std::vector<float> x(static_cast<size_t>(n) + 1), y(x.size()), y2(x.size());
        for (int i = 1; i <= n; ++i)
            x[static_cast<size_t>(i)] = static_cast<float>(in.Number());
        for (int i = 1; i <= n; ++i)
            y[static_cast<size_t>(i)] = static_cast<float>(in.Number());
        CUtilityFunctions::spline(x.data(), y.data(), n, yp1, ypn, y2.data());
        Out out;
        for (int i = 1; i <= n; ++i)
            out << y2[static_cast<size_t>(i)];
        for (double t : in.Counted())
        {
            float v = 0.0f;
            CUtilityFunctions::splint(x.data(), y.data(), y2.data(), n, static_cast<float>(t), &v);
            out << v;
        }
    }

    void AnalysisRow(Line& in)
    {
        TestDisplayWindow().m_current_display_speed = static_cast<float>(in.Number());
        TestDisplayWindow().m_awin_baseline = static_cast<float>(in.Number());
        TestDisplayWindow().m_cursor1_point_index = in.Int();
        TestDisplayWindow().m_cursor2_point_index = in.Int();
        const std::vector<double> x = in.Counted();
        CChannelUnitsSettings units;
        CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
        channel.ReserveDataSize(static_cast<int>(x.size()), 1);
        for (double v : x)
            channel.AddData(static_cast<float>(v));
        // The text functions (times, marks, units) are left out.
        const int sizes[] = {22, 5, 6, 3};
        std::vector<FN_STRUCT> list;
        for (int c = 0; c < 4; ++c)
            for (int f = 0; f < sizes[c]; ++f)
                if (c != 0 || (f != 2 && f != 3 && f != 10 && f != 11 && f != 15 && f != 16)) {
                    FN_STRUCT fn;
                    fn.category_index = c;
                    fn.subtype_index = f;
                    list.push_back(fn);
                }
        TestDisplayWindow().p_awin_fn_struct_vector = &list;
        TestDisplayWindow().m_value_format_str = "%.17g";
        wxArrayString texts;
        channel.GetAwinValueVector(0, 0, 0, nullptr, texts);
        TestDisplayWindow().p_awin_fn_struct_vector = nullptr;
        Out out;
        for (const wxString& t : texts) {
            double v = std::nan("");
            t.ToCDouble(&v);
            out << v;
        }
    }

    static void DisplayFourier(Line& in)
    {
        const float resolution = static_cast<float>(in.Number());
        TestDisplayWindow().m_current_display_speed = static_cast<float>(in.Number());
        const int points = in.Int();
        const long c1 = in.Int(), c2 = in.Int();
        const bool power = in.Int() != 0;
        const bool normalize = in.Int() != 0;
        const std::vector<double> x = in.Counted();
        CChannelUnitsSettings units;
        CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
        channel.ReserveDataSize(points, 1);
        for (double v : x)
            channel.AddData(static_cast<float>(v));
        TestDisplayWindow().m_cursor1_point_index = c1;
        TestDisplayWindow().m_cursor2_point_index = c2;
        std::vector<double> bins;
        const bool ok = channel.CalculateFFT(bins, resolution, false, power, normalize);
        Out out;
        out << (ok ? 1 : 0) << TestDisplayWindow().m_cursor1_point_index << TestDisplayWindow().m_cursor2_point_index;
        out.All(bins);
    }

    // The two electrodes' channels filled with their values; the display holds as many
    // points as the active electrode's buffer, whose units are `units` ("-" for none).
    static void FillElectrodes(std::vector<CDisplayChannel>& channels, const std::vector<double> (&values)[2],
                               const std::string& units)
    {
        for (int k = 0; k < 2; ++k) {
            channels[k].ReserveDataSize(static_cast<int>(values[k].size()), 1);
            for (double v : values[k])
                channels[k].AddData(static_cast<float>(v));
        }
        TestDisplayWindow().m_num_data_points = static_cast<int>(values[0].size());
        channels[0].m_units = wxString::FromUTF8(units == "-" ? "" : units);
    }

    // Two display channels over units records labelled FP1 and F7, linked as one montage
    // channel against F7 or against ground.
    static void MontagePower(Line& in)
    {
        TestDisplayWindow().m_current_display_speed = static_cast<float>(in.Number());
        const std::string units = in.Word();
        const bool grounded = in.Int() != 0;
        const std::vector<double> values[2] = {in.Counted(), in.Counted()};
        std::deque<CChannelUnitsSettings> settings(2);
        std::vector<CDisplayChannel> channels;
        for (int k = 0; k < 2; ++k) {
            settings[k].m_hardware_label = k == 0 ? "FP1" : "F7";
            channels.emplace_back(TestDisplayWindow(), k, 0, &settings[k], nullptr);
        }
        FillElectrodes(channels, values, units);
        CMontageChannelData montage(wxT("FP1"), grounded ? wxT("Gnd") : wxT("F7"));
        montage.UpdateEEGMontageChannels(&channels);
        montage.CalculatePower();
        Out out;
        out << static_cast<double>(montage.m_power.size());
        for (const CEEGPower& p : montage.m_power)
            out << p.m_alpha << p.m_beta << p.m_theta << p.m_delta;
    }

    static void HeadValues(Line& in)
    {
        const float speed = static_cast<float>(in.Number());
        CERPTopographicMapping mapping;
        mapping.m_display_type = in.Int();
        for (float& start : mapping.m_start)
            start = static_cast<float>(in.Number());
        for (float& stop : mapping.m_stop)
            stop = static_cast<float>(in.Number());
        const std::string units = in.Word();
        const bool grounded = in.Int() != 0;
        const long c1 = in.Int(), c2 = in.Int();
        const int mark_channel = in.Int();
        const long mark_begin = in.Int(), mark_end = in.Int();
        const std::vector<double> values[2] = {in.Counted(), in.Counted()};
        std::deque<CChannelUnitsSettings> settings(2);
        std::vector<CDisplayChannel> channels;
        for (int k = 0; k < 2; ++k) {
            settings[k].m_hardware_label = k == 0 ? "FP1" : "F7";
            channels.emplace_back(TestDisplayWindow(), k, 0, &settings[k], nullptr);
            channels.back().m_mapped_index = k;
        }
        FillElectrodes(channels, values, units);
        std::vector<CMark> marks;
        if (mark_channel > -2) {
            marks = {CMark(wxT(""), 0, mark_begin, mark_channel, false, MARK_ARTIFACT_BEGIN),
                     CMark(wxT(""), 0, mark_end, mark_channel, false, MARK_ARTIFACT_END)};
            marks[0].SetDisplayIndex(mark_begin);
            marks[1].SetDisplayIndex(mark_end);
            TestDisplayWindow().p_mark_vector = &marks;
        }
        std::vector<CMontageChannelData> montage = {CMontageChannelData(wxT("FP1"), grounded ? wxT("Gnd") : wxT("F7"))};
        montage[0].UpdateEEGMontageChannels(&channels);
        const CEEGHeadValues run =
            CEEGHeadValues::Compute(montage, mapping, speed, c1, c2, TestDisplayWindow().m_num_data_points);
        TestDisplayWindow().p_mark_vector = nullptr;
        Out out;
        out << static_cast<double>(run.m_cursor2) << static_cast<double>(run.m_segments);
        for (int k = 0; k < 4; ++k)
            out << (run.m_channels[0].shown[k] ? run.m_channels[0].value[k] : std::nan(""));
    }

    void Command(const std::string& text)
    {
        Line in(text);
        const std::string cmd = in.Word();
        if (cmd.empty())
            return;
        if (cmd == "fir")
        {
            const double fs = in.Number(), lo = in.Number(), hi = in.Number();
            const int order = in.Int(), type = in.Int();
            fir.SetParameters(static_cast<float>(fs), static_cast<float>(lo), static_cast<float>(hi), order, type);
            Out() << fir.GetOrder() << fir.GetBandMode();
        }
        else if (cmd == "firdef")
        {
            const double fs = in.Number(), p2 = in.Number(), p3 = in.Number(), p4 = in.Number(), p5 = in.Number();
            CCompChannelSettings s = Definition(fs, p2, p3, p4, p5);
            s.m_function_type = in.Int();
            fir.SetCompSettings(&s);
            Out() << fir.GetOrder() << fir.GetBandMode() << s.m_parameters[3];
        }
        else if (cmd == "avg")
        {
            fir.SetAveraging(in.Int());
            Out() << fir.GetOrder();
        }
        else if (cmd == "coef")
            Out().All(fir.GetCoefficients());
        else if (cmd == "lowcoef")
            Out().All(fir.GetLowCoefficients());
        else if (cmd == "respcoef")
            Out().All(fir.GetResponseCoefficients());
        else if (cmd == "stream" || cmd == "hpstream")
        {
            Out out;
            for (double x : in.Counted())
                out << (cmd == "stream" ? fir.FilterData(x) : fir.FilterHPData(x));
        }
        else if (cmd == "record")
        {
            const std::deque<float> x = Floats(in.Counted());
            std::deque<float> y;
            fir.FilterData(x, y, static_cast<int>(x.size()));
            Out().All(y);
        }
        else if (cmd == "array" || cmd == "notcharray")
        {
            int fs = 0, f = 0;
            bool pass2 = false;
            if (cmd == "notcharray")
                fs = in.Int(), f = in.Int(), pass2 = in.Int() != 0;
            const std::vector<double> xd = in.Counted();
            const std::vector<float> x(xd.begin(), xd.end());
            std::vector<float> y(x.size());
            if (cmd == "array")
                fir.FilterArrayData(x.data(), y.data(), static_cast<int>(x.size()));
            else
                fir.NotchFilterData(x.data(), y.data(), static_cast<int>(x.size()), fs, f, pass2, false);
            Out().All(y);
        }
        else if (cmd == "imp")
        {
            std::vector<float> values;
            const int count = fir.imp_response(values, in.Int());
            Out out;
            out << count << values.size();
            out.All(values);
        }
        else if (cmd == "czfft")
        {
            const int n = in.Int();
            const std::vector<double> re = in.Numbers(static_cast<size_t>(n));
            const std::vector<double> im = in.Numbers(static_cast<size_t>(n));
            std::vector<COMPLEX> a(static_cast<size_t>(n));
            for (size_t k = 0; k < a.size(); ++k)
                a[k] = COMPLEX{re[k], im[k]};
            Out out;
            out << fir.fft(a.data(), n);
            for (const COMPLEX& v : a)
                out << v.real << v.imag;
        }
        else if (cmd == "iir")
        {
            const double fc = in.Number(), fs = in.Number();
            const int kind = in.Int(), startup = in.Int();
            Out() << iir.SetOnlineFilter(fc, fs, kind, startup);
        }
        else if (cmd == "notch")
        {
            const double f1 = in.Number(), f2 = in.Number();
            Out() << iir.SetNotchFilter(f1, f2);
        }
        else if (cmd == "iircoef")
        {
            Out out;
            for (int section = 0; section < 2; ++section)
            {
                double c[5];
                iir.GetCoefficients(section, c);
                for (double v : c)
                    out << v;
            }
        }
        else if (cmd == "clock" || cmd == "hpclock")
        {
            Out out;
            for (double x : in.Counted())
                out << (cmd == "clock" ? iir.ClockIn(x) : iir.HPFClockIn(x));
        }
        else if (cmd == "fft" || cmd == "sing")
            Transform(in, cmd == "fft");
        else if (cmd == "realtr")
        {
            const int n = in.Int();
            const int isn = in.Int();
            std::vector<double> a = in.Numbers(static_cast<size_t>(n) + 1);
            std::vector<double> b = in.Numbers(static_cast<size_t>(n) + 1);
            engine.realtr(a.data(), b.data(), n, isn);
            Out().All(a).All(b);
        }
        else if (cmd == "fftw" || cmd == "fftwprepared")
            CompareFftw(in, cmd == "fftwprepared");
        else if (cmd == "power" || cmd == "powerratio")
        {
            const double fs = in.Number(), p2 = in.Number(), p3 = in.Number(), p4 = in.Number();
            CCompChannelSettings s = Definition(fs, p2, p3, p4, 0.0);
            if (cmd == "powerratio")
                s.m_extra_parameters = in.Counted();
            const int64_t count = in.Int();
            const std::deque<float> x = Floats(in.Counted());
            std::deque<float> y(x.size(), -1.0f);
            if (cmd == "power")
                engine.GetPower(x, y, count, s);
            else
                engine.GetPowerRatio(x, y, count, s);
            Out().All(y);
        }
        else if (cmd == "erf")
        {
            Out out;
            for (double x : in.Counted())
                out << CUtilityFunctions::erf(x);
        }
        else if (cmd == "temperature")
        {
            CCompChannelSettings s = Definition(1000.0, 0.0, 0.0, 0.0, 0.0);
            s.m_subtype = in.Int();
            s.m_parameters[1] = in.Number();
            s.m_parameters[2] = in.Number();
            s.m_parameters[3] = in.Number();
            const std::deque<float> x = Floats(in.Counted());
            std::deque<float> y(x.size(), -999.0f);
            CzvoTemperature(s).CalculateTemperature(x, y, static_cast<int>(x.size()));
            Out().All(y);
        }
        else if (cmd == "temptable")
        {
            const int sensor = in.Int();
            const double* table = sensor == 1   ? CTempResistanceData::TM_570_voltage
                                  : sensor == 2 ? CTempResistanceData::TM_10k_resistance
                                                : CTempResistanceData::TM_560_voltage;
            Out out;
            for (int i = 0; i < 52; ++i)
                out << table[i];
        }
        else if (cmd == "spline")
            Spline(in);
        else if (cmd == "awin")
            AnalysisRow(in);
        else if (cmd == "dsplfft")
            DisplayFourier(in);
        else if (cmd == "eegpower")
            MontagePower(in);
        else if (cmd == "eeghead")
            HeadValues(in);
        else
            Out() << std::nan("");
    }
};

}  // namespace

int main()
{
    Probe algo;
    return probe::ServeLines([&algo](const std::string& text) { algo.Command(text); });
}
