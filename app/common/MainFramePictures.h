// The program's own pictures of the menus, toolbars and frame, as XPM data.
#pragma once

// Declares each picture as an array of unknown length, so sizeof cannot be used on these names; an
// XPM reader takes width, height, colour count and characters per pixel from the first string. The
// extern matters because a const object at namespace scope is otherwise private to its source
// file: a definition must see this declaration or repeat extern, or the linker will not find the
// picture.
extern const char* const File_new_xpm[];
extern const char* const Record_nosave_xpm[];
extern const char* const Record_save_xpm[];
extern const char* const a_window_xpm[];
extern const char* const autoscale_24_xpm[];
extern const char* const big_mountain_xpm[];
extern const char* const blank_xpm[];
extern const char* const copy_xpm[];
extern const char* const cut_xpm[];
extern const char* const dspl_zoom_xpm[];
extern const char* const dual_cursor_xpm[];
extern const char* const fft_window_xpm[];
extern const char* const file_open_xpm[];
extern const char* const file_save_xpm[];
extern const char* const help_xpm[];
extern const char* const journal_window_xpm[];
extern const char* const macro3_24_xpm[];
extern const char* const main_window_xpm[];
extern const char* const marks_window_xpm[];
extern const char* const meter_icon_xpm[];
extern const char* const paste_xpm[];
extern const char* const plurimond_icon_xpm[];
extern const char* const preview_xpm[];
extern const char* const print_xpm[];
extern const char* const record_xpm[];
extern const char* const single_cursor_xpm[];
extern const char* const small_mountain_xpm[];
extern const char* const stimulator_xpm[];
extern const char* const stop_xpm[];
extern const char* const view_xpm[];
extern const char* const xy_window_xpm[];
