// CMacroObject: the class tables of kind names, choices and help texts.
#include "CMacroObject.h"

#include <wx/intl.h>

namespace {

const char* const CATEGORIES[] = {
    wxTRANSLATE("General"),     wxTRANSLATE("Wait"),      wxTRANSLATE("Stimulator"),    wxTRANSLATE("Digital Outputs"),
    wxTRANSLATE("Text"),        wxTRANSLATE("Color"),     wxTRANSLATE("Image & Media"), wxTRANSLATE("SpreadSheet"),
    wxTRANSLATE("Loop"),        wxTRANSLATE("Parameter"), wxTRANSLATE("Message"),       wxTRANSLATE("Conditional"),
    wxTRANSLATE("Application"), wxTRANSLATE("Keyboard"),
};

// "Green " keeps its trailing blank: the texts are shown as they stand.
const char* const COLORS[] = {
    wxTRANSLATE("Black"),  wxTRANSLATE("Blue"),   wxTRANSLATE("Cyan"),
    wxTRANSLATE("Green "), wxTRANSLATE("Yellow"), wxTRANSLATE("Light Grey"),
    wxTRANSLATE("Red"),    wxTRANSLATE("White"),  wxTRANSLATE("Spreadsheet"),
};

const char* const OPERATIONS[] = {wxTRANSLATE("equals"), wxTRANSLATE("inc by"), wxTRANSLATE("dec by")};

const char* const CONDITIONS[] = {wxTRANSLATE("="), wxTRANSLATE(">"), wxTRANSLATE("<")};

const char* const STIM_PARAMETERS[] = {
    wxTRANSLATE("Fire"),
    wxTRANSLATE("Off"),
    wxTRANSLATE("Load from File"),
    wxTRANSLATE("Pulse Amplitude"),
    wxTRANSLATE("Start Amplitude"),
    wxTRANSLATE("Stop Amplitude"),
    wxTRANSLATE("Holding Potential"),
    wxTRANSLATE("Off Amplitude"),
    wxTRANSLATE("Number of Steps"),
    wxTRANSLATE("Number of Pulses"),
    wxTRANSLATE("Step width"),
    wxTRANSLATE("Pulse Width"),
    wxTRANSLATE("Pulse Frequency"),
    wxTRANSLATE("Interstep Width"),
    wxTRANSLATE("S1S2 period"),
    wxTRANSLATE("S2S3 period"),
    wxTRANSLATE("Repeat Delay"),
    wxTRANSLATE("Repeat Count"),
};

// One HTML document per kind, in kind order, then the general one.
const char* const HELP[] = {
    // General
    wxTRANSLATE("<html><body><ul>"
                "<li><b>Start Recording</b>: Start recording data using the current settings.</li>"
                "<li><b>Stop Recording</b>: Stop the recording in progress.</li>"
                "<li><b>Save File</b>: Save the data file. The file name can be given as it is, incremented, or "
                "extended by the value of a parameter; the value is set with the Parameter command.</li>"
                "<li><b>New File</b>: Start a new data file.</li>"
                "<li><b>Open File</b>: Open a data file.</li>"
                "<li><b>File Directory</b>: Choose the default folder used to load and save files.</li>"
                "<li><b>Resume Previously Running Macro</b>: A macro interrupted by another macro is paused with its "
                "state saved, and the new macro can resume it. For example, a macro that fires the stimulator when "
                "the user clicks a button can then resume the macro it interrupted.</li>"
                "<li><b>Mark Record</b>: Place a mark in the record.</li>"
                "</ul></body></html>"),
    // Wait
    wxTRANSLATE("<html><body>The wait command is used to pause the execution of the macro for a certain amount of "
                "time.<br>Times are written as <b>HH:MM:SS.msec</b>.<br><ul>"
                "<li><b>Wait for</b>: wait for the time given.</li>"
                "<li><b>Wait between</b>: wait for a random time between the two times given.</li>"
                "<li><b>Wait for Event</b>: wait for a preset event, chosen by its number. The events are defined "
                "on the Events page of the preferences.</li>"
                "<li><b>Wait until Parameter N equals</b>: wait until the parameter has the value given.</li>"
                "<li><b>Wait until Recording</b>: wait until a recording runs.</li>"
                "</ul></body></html>"),
    // Stimulator
    wxTRANSLATE("<html><body>Choose the stimulator. Then choose the stimulator parameter you want to change.<br>"
                "A complete stimulator setting can be loaded from a file.<br>"
                "The stimulator parameter can be set to a value or incremented by or decremented by a value."
                "</body></html>"),
    // Digital Outputs
    wxTRANSLATE("<html><body>The digital outputs can be turned on and off using macros.<br>"
                "Each digital i/o line can be controlled independently.<br>"
                "Choose the digital outputs that you want to turn on first, then the digital outputs that will be "
                "turned off.</body></html>"),
    // Text
    wxTRANSLATE("<html><body>This is used as part of the experiment set-up to display a text to the user.<br>"
                "<b>Custom</b>: the text, its font, size, colour, angle and background colour are set in this "
                "page.<br><b>Spreadsheet</b>: each row of the current spreadsheet holds one text:<ul>"
                "<li>Column 1: the text to be displayed</li>"
                "<li>Column 2: the font size, for example 12</li>"
                "<li>Column 3: the weight: normal, bold, italic or bold italic</li>"
                "<li>Column 4: the angle in degrees, for example 45</li>"
                "<li>Column 5: the text colour</li>"
                "<li>Column 6: the background colour</li>"
                "</ul>Colours are given by name: black, blue, cyan, green, yellow, light grey, red, white and "
                "more.</body></html>"),
    // Color
    wxTRANSLATE("<html><body>Plurimond can be programmed to display a window with a solid color.<br>"
                "The colors available are <b>Black, Blue, Cyan, Green, Yellow, Light Grey, Red, White</b>.<br>"
                "The color can also come from a spreadsheet: choose Spreadsheet and the column that holds the "
                "color.</body></html>"),
    // Image & Media
    wxTRANSLATE("<html><body>Plurimond can display images and other media.<br>"
                "Import media files with the Import Media button and delete them with Delete Media.<br>"
                "<b>Wildcard</b>: show a media file whose name matches a pattern:<ul>"
                "<li>'?' Matches any single character.</li>"
                "<li>'*' Matches any sequence of characters (including the empty sequence).</li>"
                "</ul><b>Spreadsheet</b>: show the file named in a column of the current spreadsheet row; choose "
                "the column.<br><b>Imagename</b>: show a file chosen from the imported ones.</body></html>"),
    // SpreadSheet
    wxTRANSLATE("<html><body>Spreadsheet can be used to automate selection of images , videos, text, colors etc.<br>"
                "Import a spreadsheet with the Import Sheet button and delete it with Delete Sheet.<br>"
                "<b>Choose Sheet</b>: make a spreadsheet the current one.<br>"
                "<b>Row Number</b>: go to the row given.<br>"
                "<b>Next Row</b>: go to the next row; the first row follows the last one.<br>"
                "<b>Next Random Row can Repeat</b>: go to a row chosen at random; a row may come again at once.<br>"
                "<b>Next Random Row no Repeat</b>: go to a row chosen at random; every row comes once before any "
                "row comes again.<br>"
                "<b>Place Mark from column</b>: place a mark whose text is the cell of the given column in the "
                "current row.</body></html>"),
    // Loop
    wxTRANSLATE("<html><body>Macro commands can be repeated using a loop.<br>"
                "Macro commands between Begin Loop and End Loop are repeated.<br>"
                "Choose Begin Loop and set the number of times the macro commands should be repeated."
                "</body></html>"),
    // Parameter
    wxTRANSLATE("<html><body>There are 4 parameters that can be used by the Macros.&nbsp;<br>"
                "These parameters can be used by other macro commands, such as SaveFile, where the parameter value "
                "is appended to the file name.<br>"
                "The Parameter can be set to a value, incremented or decremented.</body></html>"),
    // Message
    wxTRANSLATE("<html><body>Display a Text or HTML message.&nbsp;<br>"
                "Check the Wait until message is closed to pause the macro until the message dialog is closed."
                "</body></html>"),
    // Conditional
    wxTRANSLATE("<html><body>Conditional Macros:<br>"
                "If some parameter meets some condition, perform the macro operations until ENDIF</body></html>"),
    // Application
    wxTRANSLATE("<html><body>Launch Application:<br>Open an application or a URL.</body></html>"),
    // Keyboard
    wxTRANSLATE("<html><body>Simulate Keyboard Input:<br>"
                "Enter the Text that you want to simulate coming from the keyboard.</body></html>"),
    // No kind chosen, or a macro without operations
    wxTRANSLATE("<html><body>Create a new macro by clicking on the New button.<br>"
                "To edit a macro, choose it from the drop-down list.<br>The operations available are:<ul>"
                "<li>General</li><li>Wait</li><li>Stimulator</li><li>Digital Outputs</li><li>Display Text</li>"
                "<li>Display Color</li><li>Display Image and other Media</li>"
                "<li>Spreadsheet, to customise and program the displayed text, color or images</li>"
                "<li>Loop</li><li>Variable</li>"
                "</ul>Add an operation by choosing it and clicking the Add button.</body></html>"),
};

} // namespace

const CMacroChoiceList CMacroObject::m_macro_Categories{CATEGORIES};
const CMacroChoiceList CMacroObject::m_macro_help{HELP};
const CMacroChoiceList CMacroObject::m_color_choiceStrings{COLORS};
const CMacroChoiceList CMacroObject::m_OP_choiceStrings{OPERATIONS};
const CMacroChoiceList CMacroObject::m_conditional_choiceStrings{CONDITIONS};
const CMacroChoiceList CMacroObject::m_stim_param_choiceStrings{STIM_PARAMETERS};
