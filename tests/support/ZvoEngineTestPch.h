// Precompiled headers of the engine tests: the engine's own, the test framework, the data
// module with everything it holds, and the shared test helpers.
#pragma once

#include "ZvoBasePch.h"

#include <gtest/gtest.h>

#include "CDataModule.h"
#include "ZvoTestSupport.h"
