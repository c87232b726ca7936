// The program's own modules: code that needs large outside libraries only
// for a later action (speech, rewriting PDF files) lives in a module of its
// own, so the program starts without loading those libraries. A module is
// opened on first use from lib/orvane beside the program's folder (an
// install, or the program of a build folder), else from the build's module
// folder, and stays loaded for the life of the process.
#pragma once

#include <wx/string.h>

// The function of that name in the module ("liborvane_speech.so"); null
// when the module or the function is missing, with the reason in the log.
void* FindModuleFunction(const wxString& module, const char* function);

// The function as a typed pointer.
template <typename Function>
Function* FindModuleFunctionAs(const wxString& module, const char* function)
{
    return reinterpret_cast<Function*>(FindModuleFunction(module, function));
}

// Marks a module's entry point: modules export nothing else.
#define ORVANE_MODULE_EXPORT extern "C" __attribute__((visibility("default")))
