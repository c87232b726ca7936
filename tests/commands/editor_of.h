// The editor alive for a script a test built, for helpers and tables of
// cases that are handed the script alone.
#pragma once

#include "commands/scripteditor.h"

#include <gtest/gtest.h>

#include <cstdlib>

inline ScriptEditor& EditorOf(const Screenplay& script)
{
    ScriptEditor* editor = ScriptEditor::Of(script);
    if (editor == nullptr) {
        ADD_FAILURE() << "the script has no editor";
        std::abort();
    }
    return *editor;
}
