// Precompiled headers of the engine: the toolkit's base headers and the standard library.
#pragma once

#include <wx/wxprec.h>
#include <wx/string.h>
#include <wx/arrstr.h>
#include <wx/stream.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/filename.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <atomic>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>
