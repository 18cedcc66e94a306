// Precompiled headers of the GUI tests: the toolkit, the test framework, the document with
// everything it holds, and the shared test helpers.
#pragma once

#include <wx/wx.h>

#include <gtest/gtest.h>

#include "CPlxDocument.h"
#include "ZvoTestSupport.h"
