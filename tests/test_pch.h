// The precompiled header of the tests: the program's own, and the test
// framework, which every test file includes and which otherwise costs
// each of them about as much to parse as the toolkit's headers.
#pragma once

#include "pch.h"

#include <gtest/gtest.h>
