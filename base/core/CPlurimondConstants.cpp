/*
 * Holds the program's fixed tables and the few lookups that read them. A function's menu ID leads
 * through DecodeFunctionId and a table of start IDs to a category and a subtype; SplitCategoryRow
 * cuts that category's row into its name and its function names. Rows, counts and start IDs are
 * tied together by position alone, so an insertion in one table must be matched in the others. The
 * wxString tables are built during start-up, so static initialisers in other source files must not
 * rely on them.
 */
#include "CPlurimondConstants.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// One row of the error table. Rows are found by comparing codes, not by position, so they may
// stand in any order and codes may be left out; with a repeated code the first row would win.
struct ErrorText
{
    int code;
    // The English text. Its blanks and its closing line break belong to the catalog key: changing
    // any of them loses the existing translations.
    const char* text;
};

// Every text is also its key in the message catalog.
const ErrorText ERROR_TEXTS[] = {
    {0, wxTRANSLATE("No Error\n")},
    {-1, wxTRANSLATE("Warning:\n")},
    {-2, wxTRANSLATE("Trigger\n")},
    {-3, wxTRANSLATE("Warning: Waiting for Data from Device\n")},
    {-4, wxTRANSLATE("Warning:invalid Sequence\n")},
    {-5, wxTRANSLATE("Warning:No Views Created Yet\n")},
    {-6, wxTRANSLATE("Warning:No Block Deleted\n")},
    {-7, wxTRANSLATE("Warning:File modified since last Save\n")},
    {-8, wxTRANSLATE("Warning:No Recording in Process\n")},
    {-10, wxTRANSLATE("Save cancelled\n")},
    {1, wxTRANSLATE("Error: division by zero   \n")},
    {2, wxTRANSLATE("Error: sqrt error (sqrt of a negative value) \n")},
    {3, wxTRANSLATE("Error: Unable to Fit Data: cannot calculate logarithm of a negative value) \n")},
    {4, wxTRANSLATE("Error: trigonometric error (asin or acos of illegal value) \n")},
    {5, wxTRANSLATE("Error\n")},
    {6, wxTRANSLATE("Error: Base Class function called\n")},
    {7, wxTRANSLATE("No Device Found\n")},
    {8, wxTRANSLATE("Device not opened\n")},
    {9, wxTRANSLATE("Error: Sending Command to Device: Please Restart the Hardware and perform Tools->FindHardware\n")},
    {10, wxTRANSLATE("Error: Identifying Device: Please Restart the Hardware and perform Tools->FindHardware\n")},
    {11, wxTRANSLATE("Error: Device does not support this function\n")},
    {13, wxTRANSLATE("Please Restart the Hardware, and then hit OK \n")},
    {14, wxTRANSLATE("Error! No channels have been Selected\n")},
    {15, wxTRANSLATE("Error: Opening File for Writing\n")},
    {16, wxTRANSLATE("Error: Opening File for Reading\n")},
    {17, wxTRANSLATE("Error  Communicating With Hardware\n")},
    {18, wxTRANSLATE("Error: Invalid Number of Channel points requested\n")},
    {19, wxTRANSLATE("Error: Array is not large enough to hold all data\n")},
    {20, wxTRANSLATE("Error: Insufficient Data to fulfil request\n")},
    {21, wxTRANSLATE("Error: No Data Recorded\n")},
    {22, wxTRANSLATE("Error: Channel Information not available\n")},
    {23, wxTRANSLATE("Error: Insufficient memory\n")},
    {24, wxTRANSLATE("Error: Periodic: No Threshold Crossings Detected\n")},
    {25, wxTRANSLATE("Error: Settings: Mismatch between columns of data in file and numbers of channels recorded\n")},
    {26, wxTRANSLATE("Error: Sequence file created by a newer version, please upgrade the software\n")},
    {27, wxTRANSLATE("Error: Data file created by a newer version, please upgrade the software\n")},
    {28, wxTRANSLATE("Error: Opening Buffer File for Writing\n")},
    {29, wxTRANSLATE("Error: Opening Buffer File for Reading\n")},
    {30, wxTRANSLATE("Error: Creating a Sequence File\n")},
    {31, wxTRANSLATE("Error: Downloading Dac Settings \n SendDacValues Failed\n")},
    {32, wxTRANSLATE("Error: Reading Mark data from File\n")},
    {33, wxTRANSLATE("Error: Writing Mark data to File\n")},
    {34, wxTRANSLATE("Error: Computed Function parameters do not match\n")},
    {35, wxTRANSLATE("Error: Sampling Speed too Slow to perform the requested Computed Function\n")},
    {36, wxTRANSLATE("Error: Parsing function string \n")},
    {37, wxTRANSLATE("Error: Invalid Block Selected \n")},
    {38, wxTRANSLATE("Error: Invalid Start Time, No valid Block found \n")},
    {39, wxTRANSLATE("Error: Invalid View Selected\n")},
    {40, wxTRANSLATE("Error: Cannot Delete Default View\n")},
    {41, wxTRANSLATE("Error: Invalid Channel Selected \n")},
    {42, wxTRANSLATE("Error: Invalid Mark Selected \n")},
    {43, wxTRANSLATE("Error: Invalid State Selected \n")},
    {44, wxTRANSLATE("Error: Creating Application Folder in user home directory\n")},
    {45, wxTRANSLATE("Error: Creating Folder to Save Online data\n")},
    {46, wxTRANSLATE("Error: Deleting Temporary Directory\n")},
    {47, wxTRANSLATE("Error: Recording should be stopped\n")},
    {48, wxTRANSLATE("Error: Adding Mark: Need atleast one cursor on Screen for mark location\n")},
    {49, wxTRANSLATE("Error: Sweep is already included in this group\n")},
    {50, wxTRANSLATE("Error: Reading Settings Group File\n")},
    {51, wxTRANSLATE("Error: Writing Settings Group File\n")},
    {52, wxTRANSLATE("Error: Invalid Journal File\n")},
    {53, wxTRANSLATE("Error: There is an Existing Mark at the same Location\n")},
    {54, wxTRANSLATE("Find Operation Completed\n")},
    {55, wxTRANSLATE("Find Find Operation : End of Block Reached, check for end of Doc\n")},
    {56, wxTRANSLATE("Find Operation : End of Block Reached\n")},
    {57, wxTRANSLATE("Find Operation : End of Document Reached\n")},
    {58, wxTRANSLATE("USB DEVICE ERROR: Creating Master port \n")},
    {59, wxTRANSLATE("USB DEVICE ERROR: Creating Matching Dictionary \n")},
    {60, wxTRANSLATE("USB DEVICE ERROR: Creating Plgin \n")},
    {61, wxTRANSLATE("USB DEVICE ERROR: Creating Device Interface \n")},
    {62, wxTRANSLATE("USB DEVICE ERROR: Getting Configurations \n")},
    {63, wxTRANSLATE("USB DEVICE ERROR: geting Descriptor \n")},
    {64, wxTRANSLATE("USB DEVICE ERROR: Creating Interface Iterator \n")},
    {65, wxTRANSLATE("USB DEVICE ERROR: Releasing Device\n")},
    {66, wxTRANSLATE("USB DEVICE ERROR: Opening Interface\n")},
    {67, wxTRANSLATE("USB DEVICE ERROR: Getting Num Pipes\n")},
    {68, wxTRANSLATE("USB DEVICE ERROR: Closing Interface\n")},
    {69, wxTRANSLATE("USB DEVICE ERROR: Releasing Interface\n")},
    {70, wxTRANSLATE("USB DEVICE ERROR: Getting Information about pipes\n")},
    {71, wxTRANSLATE("MultiPoint Calibration ERROR: Insufficient data to fit equation\n")},
    {72, wxTRANSLATE("MultiPoint Calibration ERROR: Unable to fit data to the requested equation\n")},
    {73, wxTRANSLATE("No Script Found. \n")},
    {75, wxTRANSLATE("Error! Selection across Blocks.\n")},
    {76, wxTRANSLATE("Error: No export format for this file extension\n")},
    {77, wxTRANSLATE("Error: The data cannot be written in this file format\n")},
};

// Fallbacks for codes without a row, such as -9, 12 and 74. They are marked for the catalog too,
// since GetError translates them the same way as a text from the table.
const char* const INVALID_WARNING_TEXT = wxTRANSLATE("Invalid Warning Code\n");
const char* const INVALID_ERROR_TEXT = wxTRANSLATE("InValid Error Code\n");

}  // namespace

// Looks the code up in ERROR_TEXTS and returns its text in the current language, line break
// included. Any int is accepted: -11 gives the invalid warning text and 78 the invalid error text,
// while 0 has a row of its own.
wxString CPlurimondConstants::GetError(int code)
{
    // The fallback is chosen first, by sign, and replaced only when a row is found.
    const char* text = code < 0 ? INVALID_WARNING_TEXT : INVALID_ERROR_TEXT;
    const auto found = std::find_if(std::begin(ERROR_TEXTS), std::end(ERROR_TEXTS),
                                    [code](const ErrorText& entry) { return entry.code == code; });
    if (found != std::end(ERROR_TEXTS))
        text = found->text;
    // Translated at each call, not when the table is built, so a catalog loaded later still takes
    // effect. Without a translation the English text comes back.
    return wxGetTranslation(wxString::FromUTF8(text));
}

// ---- Function categories. The rows are filled before any catalog is loaded, so they
// hold the English texts; wxTRANSLATE only puts them into the catalog.

const wxString CPlurimondConstants::m_Comp_fn_Categories[NUM_COMP_FN_CATEGORIES] = {
    wxTRANSLATE("Raw"),
    wxTRANSLATE("Periodic;Rate,Frequency,Period,CyclicMax,CyclicMin,CyclicMean,Max dV/dt,Min dV/dt,Mean dV/dt,RMS,Max-Min,Count, Delta P-P,OnTime,OffTime,DutyCycle,Envelop"),
    wxTRANSLATE("Integral;Standard,Absolute,Positive,Negative"),
    wxTRANSLATE("Derivative"),
    wxTRANSLATE("Spirometry;ATP Vol.- HumanBody,ATP Vol.- Syringe,STPD Vol.-HumanBody,VO2-Breath-by-Breath,VCO2-Breath-by-Breath,RER or RQ,Energy Estimate,BTPS Vol.Human,STPD Vol. Mixing Chamber,Ve Mixing chamber"),
    wxTRANSLATE("MultiPoint Calibration"),
    wxTRANSLATE("Channel Math"),
    wxTRANSLATE("Filter;FIR Filter,Notch Filter"),
    wxTRANSLATE("Smoothing"),
    wxTRANSLATE("AutoCorrelation"),
    wxTRANSLATE("Power"),
    wxTRANSLATE("Cardiac;Lead III,Lead aVR,Lead aVL,Lead aVF,Angle,HRV Low Power,HRV High Power,HRV Total Power,QRS detector"),
    wxTRANSLATE("EEG;Alpha,Beta,Theta,Delta,Beta Low,Beta Mid,Beta High,Alpha Power,Beta Power,Theta Power,Delta Power,Beta Low Power,Beta Mid Power,Beta High Power,Gamma,Gamma Power,Indices"),
    wxTRANSLATE("Gain Telegraph"),
    wxTRANSLATE("DigitalInput;Raw,Frequency,Period,Time On,Time Off,Dutycycle,Count"),
    wxTRANSLATE("CrossTimeChannelCalculation"),
    wxTRANSLATE("TemplateMatch"),
    wxTRANSLATE("PVLoop;Parallel Volume,Vol.-Baan's Equation,Admittance Volume,Blood Conductance,Muscle Conductance,Wall Stress"),
    wxTRANSLATE("TimeShift Channel"),
    wxTRANSLATE("Event Marker;E1,E2,E3,E4,Correct Response"),
    wxTRANSLATE("Sonomicrometry;Volume, Remove Outliers"),
    wxTRANSLATE("Linearize Sensor;TM-560, TM-570,TM-VYR"),
    wxTRANSLATE("Pulse-Oximeter;PaO2"),
    wxTRANSLATE("EyeTracking;Velocity,AOI,PupilDiameter"),
    wxTRANSLATE("BioFeedback;Score"),
};

// The same categories and functions under shorter names. Each row must keep the order and number
// of names of its counterpart in m_Comp_fn_Categories, because one subtype number picks the name
// in both: piece 0 is the category and piece subtype + 1 the function. A row is one catalog entry
// as a whole, so changing a single name changes the key for all of it.
const wxString CPlurimondConstants::m_Comp_fn_Categories_ShortForm[NUM_COMP_FN_CATEGORIES] = {
    wxTRANSLATE("Raw"),
    wxTRANSLATE("Periodic;P.Rate,P.Freq.,P.Period,P.CyclicMax,P.CyclicMin,P.CyclicMean,P.Max dV/dt,P.Min dV/dt,P.Mean dV/dt, P.RMS,P.Max-Min, P.Count, Delta P-P,OnTime,OffTime,DutyCycle,Envelop"),
    wxTRANSLATE("Integral;Std. Int.,Abs. Int.,Pos. Int.,Neg. Int."),
    wxTRANSLATE("Derivative"),
    wxTRANSLATE("Spirometry;ATP Vol.Human,ATP Vol.Syringe,STPD Vol.Human,VO2-BbyB,VCO2-BbyB,RER or RQ,Watts,BTPS Vol.Human,STPD Vol.MC,Ve. MC"),
    wxTRANSLATE("MP Cal."),
    wxTRANSLATE("Ch. Math"),
    wxTRANSLATE("Filter;FIR Filter,Notch Filter"),
    wxTRANSLATE("Smoothing"),
    wxTRANSLATE("AutoCorrelation"),
    wxTRANSLATE("Power"),
    wxTRANSLATE("Cardiac;Lead III,Lead aVR,Lead aVL,Lead aVF,Angle,HRV LP,HRV HP,HRV TP,QRS"),
    wxTRANSLATE("EEG;Alpha,Beta,Theta,Delta,Beta Low,Beta Mid,Beta High,Alpha Power,Beta Power,Theta Power,Delta Power,Beta LP,Beta MP,Beta HP,Gamma, Gamma Power,Indices"),
    wxTRANSLATE("Gain Telegraph"),
    wxTRANSLATE("DigitalInput;Din:Raw,Din:Freq,Din:Period,Din:TimeOn,Din:TimeOff,Din:Dutycycle,Din:Count"),
    wxTRANSLATE("XTimeCh"),
    wxTRANSLATE("Template"),
    wxTRANSLATE("PVLoop;V_p,V_Baan,V_admit,Gb,Gm,Stress"),
    wxTRANSLATE("TimeShift"),
    wxTRANSLATE("Event Marker;E1,E2,E3,E4,Correct Response"),
    wxTRANSLATE("Sonomicrometry;Vol,Remove Outliers"),
    wxTRANSLATE("Linearize Sensor;TM-560,TM-570,TM-VYR"),
    wxTRANSLATE("Pulse-Oximeter;PaO2"),
    wxTRANSLATE("EyeTracking;Velocity,AOI,PupilDia"),
    wxTRANSLATE("BioFeedback;Score"),
};

// How many names follow the semicolon in each category row: 17 for Periodic, 4 for Integral. Zero
// marks a category without functions of its own, which still takes up one menu ID.
const int CPlurimondConstants::m_Comp_fn_NumSubCategories[NUM_COMP_FN_CATEGORIES] = {
    0, 17, 4, 0, 10, 0, 0, 2, 0, 0, 0, 9, 17, 0, 7, 0, 0, 6, 0, 5, 2, 3, 1, 3, 1};

// First menu ID of each category, with one more entry that closes the last range. Each range is as
// wide as the category's subcategory count, or 1 where that is zero: Periodic has 17 functions, so
// it runs from 20001 to 20017 and Integral starts at 20018. The ranges leave no spare IDs, so a
// function added to a category shifts every later start, the closing entry included.
const int CPlurimondConstants::m_Comp_fn_MENU_ID_START[NUM_COMP_FN_CATEGORIES + 1] = {
    20000, 20001, 20018, 20022, 20023, 20033, 20034, 20035, 20037, 20038, 20039, 20040, 20049, 20066, 20067, 20074, 20075, 20076, 20082, 20083, 20088, 20090, 20093, 20094, 20097, 20098};

// Rows in the same form as the computed function categories, but some end in a comma.
// SplitCategoryRow makes no empty piece of that last comma, so the Derivative row gives six
// pieces: its name and five functions. The Diastolic entry spells out its formula: with V1 = 120
// and V2 = 90 it comes to (270 - 120) / 2 = 75. A formula must not contain a comma or a semicolon,
// as the row would be cut there.
const wxString CPlurimondConstants::A_fn_Categories[NUM_A_FN_CATEGORIES] = {
    wxTRANSLATE("General;Value1,Value2,Time1,Time2,V2-V1,T2-T1,Max,Min,Mean,Max-Min,Mark,Unit,RMS,StdDev,Events-#Zero Crossings,Time @ Max,Time @ Min,Max-Baseline,Min-Baseline,Tmax-T1,Tmin-T1, Baseline"),
    wxTRANSLATE("Derivative;dV1/dt,dV2/dt,Max dV/dt,Min dV/dt,Mean dV/dt,"),
    wxTRANSLATE("Integral(Area);Area,Abs. Area,Int,Abs Int,Area-Cursors,Abs. Area-Cursors,"),
    wxTRANSLATE("NIBP;Systolic(V1),Mean(V2),Diastolic((3*V2-V1)/2),"),
};

// Longer wording for the rows of A_fn_Categories, name for name: "Value1" there is "Value at
// Cursor1" here. A function added, moved or removed in one table needs the same change in the
// other.
const wxString CPlurimondConstants::A_fn_Categories_Help[NUM_A_FN_CATEGORIES] = {
    wxTRANSLATE("General;Value at Cursor1,Value at Cursor2,Time at Cursor1,Time at Cursor2,Value at Cursor2-Value at Cursor1,Time  at Cursor2-Time at Cursor1,Maximum value,Minimum value,Mean value,Max-Min,Mark,Unit,RMS,StdDev,Events-#Zero Crossings,Time @ Max,Time @ Min,Max-Baseline,Min-Baseline,Tmax-T1,Tmin-T1, Baseline"),
    wxTRANSLATE("Derivative;Derivative at Cursor1,Derivative at Cursor2,Max Derivative,Min Derivative,Mean Derivative,"),
    wxTRANSLATE("Integral(Area);Area wrt Baseline,Abs. Area wrt Baseline,Int-Area wrt Zero,Abs Int-Abs Area wrt Zero,Area wrt Cursors,Abs. Area wrt Cursors,"),
    wxTRANSLATE("NIBP;Systolic(V1),Mean(V2),Diastolic((3*V2-V1)/2),"),
};

// Start IDs with a closing entry, but here the ranges are far wider than the rows: General owns
// 20101 to 20201, which is 101 IDs for 22 names. Names can be appended to a row without moving the
// later starts. In return a decoded subtype may lie past the last name, as 20150 gives category 0
// and subtype 49, so it must be checked before it is used as an index.
const int CPlurimondConstants::A_fn_MENU_ID_START[NUM_A_FN_CATEGORIES + 1] = {20101, 20202, 20302, 20402, 20803};

// Functions of the XY group. The blanks after some separators stay in the names when a row is
// split, as in " MinY".
const wxString CPlurimondConstants::XY_fn_Categories[NUM_XY_FN_CATEGORIES] = {
    wxTRANSLATE("General;Y1,Y2,X1,X2,Y2-Y1,X2-X1,MaxY, MinY,MeanY, MaxY-MinY,MaxX,MinX,MeanX,MaxX-MinX,Length,"),
    wxTRANSLATE("Derivative; dy1/dx1,dy2/dx2,Max dy/dx,Min dy/dx,Mean dy/dx,"),
    wxTRANSLATE("Integral(Area);Area wrt Ymin,Area wrt zero,Area wrt Y1,Area Loop,"),
};

// The ranges follow those of A_fn_MENU_ID_START without overlapping them. For example, 20908 lies
// in the second range, 20906 to 21005, and gives subtype 2, the place of "Max dy/dx" in the
// Derivative row.
const int CPlurimondConstants::XY_fn_MENU_ID_START[NUM_XY_FN_CATEGORIES + 1] = {20805, 20906, 21006, 21507};

const wxString CPlurimondConstants::FFT_fn_Categories[NUM_FFT_FN_CATEGORIES] = {
    wxTRANSLATE("General;Power1,Power2,Freq1,Freq2,P2-P1,F2-F1,Max Power, Min Power,Mean Power, MaxP-MinP,Freq at Max Power,Freq at Min Power,Mean Freq.,Median Freq.,Dispersion,"),
    wxTRANSLATE("Integral(Area);Power between Cursors,"),
};

// Starts above the closing entry of the XY group, so an ID belongs to one group at most. 21513
// gives category 0 and subtype 4, which is "P2-P1".
const int CPlurimondConstants::FFT_fn_MENU_ID_START[NUM_FFT_FN_CATEGORIES + 1] = {21509, 21710, 22211};

// Cuts a category row into the category name, at index 0, and its function names after it.
// "Integral;Standard,Absolute" gives Integral, Standard and Absolute; a row without separators,
// such as "Raw", gives one piece, and an empty row none.
wxArrayString CPlurimondConstants::SplitCategoryRow(const wxString& row)
{
    wxArrayString pieces;
    // Semicolon and comma cut alike. wxTOKEN_RET_EMPTY keeps an empty name between two separators,
    // so the names after it hold their index; a separator at the very end adds nothing.
    wxStringTokenizer tokenizer(row, wxT(";,"), wxTOKEN_RET_EMPTY);
    while (tokenizer.HasMoreTokens())
        pieces.Add(tokenizer.GetNextToken());
    return pieces;
}

// Finds the range that holds id and returns its position as category and the distance from its
// start as subtype: with the computed function table, 20020 gives category 2 and subtype 2,
// "Positive" in the Integral row. start_ids must ascend and have count + 1 entries, since the last
// range is closed by the entry after it. When no range holds id, the result is false and category
// and subtype stay as the caller left them.
bool CPlurimondConstants::DecodeFunctionId(const int* start_ids, int count, int id, int& category, int& subtype)
{
    for (int k = 0; k < count; ++k) {
        // The start belongs to the range and the next start does not, so an ID on a boundary, such
        // as 20018, matches the later category only.
        if (start_ids[k] <= id && id < start_ids[k + 1]) {
            category = k;
            subtype = id - start_ids[k];
            return true;
        }
    }
    return false;
}

// ---- Program-wide tables.

const CZvoColour CPlurimondConstants::GraphColor[32] = {
    {128, 0, 0},   {0, 0, 128},    {0, 128, 0},   {0, 0, 255},     {255, 0, 0},   {9, 49, 69},   {16, 120, 150},
    {64, 64, 0},   {0, 64, 64},    {64, 0, 0},    {64, 0, 64},     {32, 0, 0},    {0, 32, 0},    {0, 0, 32},
    {150, 0, 150}, {0, 255, 255},  {255, 0, 255}, {0, 255, 0},     {128, 128, 0}, {0, 128, 128}, {128, 128, 0},
    {128, 128, 128}, {0, 128, 255}, {0, 255, 128}, {255, 0, 128},  {128, 0, 255}, {64, 0, 255},  {0, 64, 255},
    {255, 0, 64},  {32, 0, 32},    {32, 32, 0},   {0, 32, 32},
};

// Never returns null: an index outside 0 to 31 gives a plain blue, equal to entry 3. The pointer
// refers to static storage, so the caller must not delete it.
const CZvoColour* CPlurimondConstants::GetGraphColour(int i)
{
    // Static because its address is returned; an ordinary local would be gone once the call ends.
    static const CZvoColour STOCK_BLUE(0, 0, 255);
    if (i >= 0 && i < 32)
        return &GraphColor[i];
    return &STOCK_BLUE;
}

// Names count from 1 and indexes from 0, so "Stim 1" is entry 0. The entries hold English text and
// need translating where they are shown.
const wxString CPlurimondConstants::m_StimulatorNames[MAX_NUM_STIMULATORS] = {
    wxTRANSLATE("Stim 1"),  wxTRANSLATE("Stim 2"),  wxTRANSLATE("Stim 3"),  wxTRANSLATE("Stim 4"),
    wxTRANSLATE("Stim 5"),  wxTRANSLATE("Stim 6"),  wxTRANSLATE("Stim 7"),  wxTRANSLATE("Stim 8"),
    wxTRANSLATE("Stim 9"),  wxTRANSLATE("Stim 10"), wxTRANSLATE("Stim 11"), wxTRANSLATE("Stim 12"),
    wxTRANSLATE("Stim 13"), wxTRANSLATE("Stim 14"), wxTRANSLATE("Stim 15"), wxTRANSLATE("Stim 16"),
    wxTRANSLATE("Stim 17"), wxTRANSLATE("Stim 18"), wxTRANSLATE("Stim 19"), wxTRANSLATE("Stim 20"),
    wxTRANSLATE("Stim 21"), wxTRANSLATE("Stim 22"), wxTRANSLATE("Stim 23"), wxTRANSLATE("Stim 24"),
    wxTRANSLATE("Stim 25"), wxTRANSLATE("Stim 26"), wxTRANSLATE("Stim 27"), wxTRANSLATE("Stim 28"),
    wxTRANSLATE("Stim 29"), wxTRANSLATE("Stim 30"), wxTRANSLATE("Stim 31"), wxTRANSLATE("Stim 32"),
};

// Ascending in steps of 1, 2 and 5 for each power of ten. An index here is also an index into
// m_speed_comboStrings: entry 9 is 1000 in both.
const int CPlurimondConstants::m_speed_combo_values[MAX_NUM_SPEEDS] = {
    1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000, 2000000,
};

// The digits of m_speed_combo_values as text, entry for entry. They carry no wxTRANSLATE, being
// the same in every language.
const wxString CPlurimondConstants::m_speed_comboStrings[MAX_NUM_SPEEDS] = {
    "1",    "2",     "5",     "10",     "20",     "50",     "100",     "200",     "500",     "1000",
    "2000", "5000",  "10000", "20000",  "50000",  "100000", "200000",  "500000",  "1000000", "2000000",
};

// The blank at the end of "Trigger " is part of its catalog key.
const wxString CPlurimondConstants::m_start_comboStrings[5] = {
    wxTRANSLATE("User"), wxTRANSLATE("Timed"), wxTRANSLATE("Trigger "), wxTRANSLATE("Channel"), wxTRANSLATE("Dig Input"),
};

// Its two entries have the same texts and positions as the first two of m_start_comboStrings.
const wxString CPlurimondConstants::m_stop_comboStrings[2] = {wxTRANSLATE("User"), wxTRANSLATE("Timed")};

const wxString CPlurimondConstants::m_reset_type_comboStrings[5] = {
    wxTRANSLATE("No Reset"), wxTRANSLATE("Reset After"), wxTRANSLATE("Reset Every Cycle"),
    wxTRANSLATE("Time Constant"), wxTRANSLATE("Average"),
};

// Not marked with wxTRANSLATE, unlike the tables around it, so these texts do not enter the
// catalog from here.
const wxString CPlurimondConstants::m_ch_type_Strings[4] = {
    "Analog Input", "Stimulator Output", "Digital Input", "Calculated Channel",
};

// Only starts, with no closing entry: the first range is 0 to 64, the second 65 to 95, the third
// 96 to 127, and the end of the last is not given. DecodeFunctionId would therefore read past this
// array if it were called with a count of 4.
const int CPlurimondConstants::CHANNEL_START_INDEX[4] = {0, 65, 96, 128};

const wxString CPlurimondConstants::m_external_device_name[12] = {
    wxTRANSLATE("Ant+ HR Sensor"),     wxTRANSLATE("Ant+ Bike Power Sensor"), wxTRANSLATE("Wii Balance Board"),
    wxTRANSLATE("Wii Remote"),         wxTRANSLATE("Gazepoint EyeTracker"),   wxTRANSLATE("CMS50D+ PulseOx"),
    wxTRANSLATE("Serial Port Device"), wxTRANSLATE("Ant+ BP Sensor"),         wxTRANSLATE("Trackmaster"),
    wxTRANSLATE("Video Capture"),      wxTRANSLATE("Ant+ Muscle Oxygen Sensor"), wxTRANSLATE("Serial Monitor"),
};

const wxString CPlurimondConstants::TimeModeStrings[3] = {
    wxTRANSLATE("TimeOfFile"), wxTRANSLATE("TimeOfBlock"), wxTRANSLATE("TimeOfDay"),
};

// In the same order as Data_Separator_Char, but as strings of one or more characters: the first is
// four blanks, and the comma, semicolon and colon each bring a blank with them.
const wxString CPlurimondConstants::Data_Separator_String[5] = {"    ", "\t", ", ", "; ", ": "};

// Five separators and the terminating null fill the six elements exactly, so another separator
// needs a larger array.
const wchar_t CPlurimondConstants::Data_Separator_Char[6] = L" \t,;:";

// The order is its own: "V2-V1" is entry 0 here but function 4 in the General row of
// A_fn_Categories, so indexes cannot be exchanged between the two.
const wxString CPlurimondConstants::MainWindow_CV_Strings[7] = {
    wxTRANSLATE("V2-V1"), wxTRANSLATE("V1"),  wxTRANSLATE("V2"),      wxTRANSLATE("Max"),
    wxTRANSLATE("Min"),   wxTRANSLATE("Mean"), wxTRANSLATE("Max-Min"),
};

// The same four names stand in the EEG row of m_Comp_fn_Categories as subtypes 7 to 10.
const wxString CPlurimondConstants::EEG_power_label[4] = {
    wxTRANSLATE("Alpha Power"), wxTRANSLATE("Beta Power"), wxTRANSLATE("Theta Power"), wxTRANSLATE("Delta Power"),
};

// One value for each whole degree from 15 to 40, so entry k belongs to 15 + k.
const double CPlurimondConstants::humidity_table[26] = {
    12.8, 13.6, 14.5, 15.5, 16.5, 17.5, 18.6, 19.8, 21.1, 22.4, 23.8, 25.2, 26.7,
    28.3, 30.0, 31.8, 33.7, 35.7, 37.7, 39.9, 42.2, 44.6, 47.1, 49.7, 52.4, 55.3,
};

// Looks up the whole degree at or below the temperature, without interpolating: 37.6 gives index
// 22 and so 47.1. From 40 up the last value, 55.3, is returned, and below 15 the result is 0.
double CPlurimondConstants::GetVapourPressure(double temperature)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also
    // returns 0 and never reaches the index.
    if (!(temperature >= 15.0))
        return 0.0;
    // Kept as a double until it has been compared with 25: converting a huge or infinite value to
    // int would be undefined.
    const double index = std::floor(temperature - 15.0);
    return humidity_table[index >= 25.0 ? 25 : static_cast<int>(index)];
}
