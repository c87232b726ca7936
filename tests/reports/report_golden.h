// Golden texts of the reports: a report's page body (between its title and
// the generation date, which changes with every run) and its CSV compared
// with files under tests/reports/golden. With ORVANE_WRITE_GOLDEN set the
// files are written instead, to be read over before they are committed.
#pragma once

#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/string.h>
#include <wx/utils.h>

inline wxString ReportBody(const wxString& html)
{
    const wxString head_end = "</b></h3>\n";
    const int start = html.Find(head_end);
    const int end = html.Find("<p><small><i>Generated");
    if (start == wxNOT_FOUND || end == wxNOT_FOUND || end < start)
        return html;
    const size_t from = static_cast<size_t>(start) + head_end.length();
    return html.Mid(from, static_cast<size_t>(end) - from);
}

inline void ExpectGolden(const wxString& name, const wxString& text)
{
    const wxString path = SourceTreePath("tests/reports/golden/" + name);
    if (wxGetEnv("ORVANE_WRITE_GOLDEN", nullptr)) {
        wxFFile out(path, "wb");
        ASSERT_TRUE(out.IsOpened() && out.Write(text, wxConvUTF8)) << path;
        return;
    }
    wxFFile in(path, "rb");
    wxString expected;
    ASSERT_TRUE(in.IsOpened() && in.ReadAll(&expected, wxConvUTF8)) << path;
    EXPECT_EQ(text, expected) << name;
}
