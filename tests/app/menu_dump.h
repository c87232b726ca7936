// The main window for menu tests, and menus written out line by line (depth, kind, identifier, label and the
// shortcut after its tab), to compare with tables written by hand.
#pragma once

#include "app/mainframe.h"
#include "documents/scriptdocumentview.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <string>
#include <vector>

// One line of the dump: depth, kind (M menu or submenu, N normal, C check,
// S separator), identifier (none for menus and separators), label and the
// shortcut after its tab.
struct Row {
    int depth;
    char kind;
    int id;
    const char* label;
    const char* shortcut;
};

inline std::string RowText(int depth, char kind, int id, const wxString& label, const wxString& shortcut)
{
    wxString text = wxString(' ', static_cast<size_t>(depth) * 2) + kind;
    if (kind == 'N' || kind == 'C')
        text << " " << id;
    if (kind != 'S')
        text << " " << label;
    if (!shortcut.empty())
        text << " [" << shortcut << "]";
    return text.ToStdString(wxConvUTF8);
}

inline void DumpMenu(const wxMenu& menu, int depth, std::vector<std::string>& out)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        const wxString label = item->GetItemLabel();
        char kind = item->IsSeparator() ? 'S' : item->IsSubMenu() ? 'M'
                                            : item->IsCheckable() ? 'C'
                                                                  : 'N';
        out.push_back(RowText(depth, kind, item->GetId(), label.BeforeFirst('\t'),
                              label.AfterFirst('\t')));
        // Open Recent follows the settings; its items are checked apart.
        if (item->IsSubMenu() && item->GetItemLabel() != "Open &Recent")
            DumpMenu(*item->GetSubMenu(), depth + 1, out);
    }
}

// The bar's menus from first up to, not including, last.
inline std::vector<std::string> Dump(wxMenuBar& bar, size_t first, size_t last)
{
    std::vector<std::string> out;
    for (size_t n = first; n < last && n < bar.GetMenuCount(); ++n) {
        out.push_back(RowText(0, 'M', 0, bar.GetMenuLabel(n), wxString()));
        DumpMenu(*bar.GetMenu(n), 1, out);
    }
    return out;
}

inline std::vector<std::string> Texts(const std::vector<Row>& rows)
{
    std::vector<std::string> out;
    for (const Row& row : rows)
        out.push_back(RowText(row.depth, row.kind, row.id, wxString::FromUTF8(row.label),
                              wxString::FromUTF8(row.shortcut)));
    return out;
}

// Lets the toolkit deliver what is queued (keys, idle time, paints).
inline void Settle()
{
    for (int i = 0; i < 10; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}

// A shown main window with the script views registered; Make builds it, so
// a test can set settings first.
class MenuFrameTest : public ::testing::Test {
protected:
    void Make()
    {
        previous_factory = GetDocumentViewFactory();
        RegisterScriptDocumentViews();
        frame = new MainFrame(nullptr, wxID_ANY, "Orvane", wxPoint(20, 20), wxSize(1000, 700),
                              wxDEFAULT_FRAME_STYLE);
        frame->Show();
    }
    void TearDown() override
    {
        delete frame;
        SetDocumentViewFactory(previous_factory);
    }

    MainFrame* frame = nullptr;
    DocumentViewFactory previous_factory;
};
