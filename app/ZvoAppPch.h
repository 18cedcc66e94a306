// Precompiled headers of the windows: the toolkit's core and the controls, files and
// streams most of the application's sources and the GUI tests include, the engine's
// outside headers and the standard library. Outside headers only (see tests/CMakeLists.txt).
#pragma once

#include "ZvoBasePch.h"

#include <wx/wx.h>
#include <wx/checklst.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/statline.h>
#include <wx/zipstrm.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <list>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>
