// Precompiled header: the toolkit and standard headers that most of the
// program includes. Nothing of the program's own goes here, so that editing
// a program header never rebuilds the precompiled header.
#pragma once

#include <wx/wxprec.h>
#include <wx/wx.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
