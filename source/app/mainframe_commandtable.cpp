// What the File, Edit, View and Help commands do and when they can run, and
// the commands that only a key, the toolbar or a pop-up menu reaches.
#include "app/commandids.h"
#include "app/commandregistry.h"
#include "app/mainframe.h"
#include "commands/scripteditor.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "foundation/applog.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"
#include "view/viewpositions.h"

#include <cmath>

namespace {


// The Edit menu acts on the script while the view takes edits; the index
// cards would take the clipboard commands while they show.
bool CanEdit(const CommandFacts& f)
{
    return f.current != nullptr && !f.locked && !f.current->IndexCardsShown();
}

bool CanEditDocument(const CommandFacts& f) { return CanEdit(f) && f.screenplay != nullptr; }

// The first preset equal to the view's zoom; -1 when none is.
int ZoomPreset(const ScriptViewer& view)
{
    for (int n = 0; n < 9; ++n) {
        if (std::abs(view.GetZoom() - kZoomPresets[n]) < 0.0001)
            return n;
    }
    return -1;
}

}  // namespace

CommandHandler MainFrame::Call(CommandMethod method)
{
    return [this, method](wxCommandEvent& event) { (this->*method)(event); };
}

void MainFrame::DefineRange(int first, int last, CommandMethod method, const CommandRule& enabled)
{
    for (int id = first; id <= last; ++id)
        m_commands.Define(id, Call(method), enabled);
}

void MainFrame::DefineCommands()
{
    DefineFileCommands();
    DefineEditCommands();
    DefineViewCommands();
    DefineFormatCommands();
    DefineDocumentCommands();
    DefineProductionCommands();
    DefineHelpCommands();
}

void MainFrame::DefineFileCommands()
{
    CommandRegistry& c = m_commands;
    m_file_commands.Define(c);
    for (const int id : {static_cast<int>(ID_EXTRACT_PAGES), static_cast<int>(ID_APPEND_PAGES),
                         static_cast<int>(ID_JOIN_FILES)})
        c.Define(id, Call(&MainFrame::OnPageOperation));
    c.Define(ID_THIS_SESSION, Call(&MainFrame::OnThisSession));
    c.Define(wxID_EXIT, Call(&MainFrame::OnExit));
}

void MainFrame::DefineEditCommands()
{
    CommandRegistry& c = m_commands;
    const auto editing = [](auto rule) {
        return [rule](const CommandFacts& f) { return CanEditDocument(f) && rule(*f.screenplay); };
    };
    const auto history = [](auto rule) {
        return [rule](const CommandFacts& f) { return CanEditDocument(f) && rule(*f.editor); };
    };
    c.Define(wxID_UNDO, Call(&MainFrame::OnUndo), history([](const ScriptEditor& e) { return e.CanUndo(); }));
    c.Define(wxID_REDO, Call(&MainFrame::OnRedo), history([](const ScriptEditor& e) { return e.CanRedo(); }));
    const CommandRule selection = editing([](const Screenplay& s) { return s.HasSelection(); });
    // While the index cards show, Cut, Copy and Paste work on the cards.
    const auto card_chosen = [](const CommandFacts& f) {
        return f.current != nullptr && f.current->IndexCardsShown() && f.current->Edit().cards.current >= 0;
    };
    for (const int id : {static_cast<int>(wxID_CUT), static_cast<int>(wxID_COPY)})
        c.Define(id, Call(&MainFrame::OnClipboard),
                 [selection, card_chosen](const CommandFacts& f) { return card_chosen(f) || selection(f); });
    c.Define(wxID_DELETE, Call(&MainFrame::OnClipboard), selection);
    const CommandRule paste = history([](const ScriptEditor& e) { return e.CanPaste(); });
    c.Define(wxID_PASTE, Call(&MainFrame::OnClipboard),
             [paste, card_chosen](const CommandFacts& f) { return card_chosen(f) || paste(f); });
    c.Define(ID_PASTE_UNFORMATTED, Call(&MainFrame::OnClipboard), CanEdit);
    c.Define(ID_COPY_AS_FOUNTAIN, Call(&MainFrame::OnFountain), selection);
    c.Define(ID_PASTE_AS_FOUNTAIN, Call(&MainFrame::OnFountain),
             history([](const ScriptEditor& e) { return e.CanPasteText(); }));
    c.Define(ID_EDIT_AS_FOUNTAIN, Call(&MainFrame::OnFountain), [](const CommandFacts& f) {
        if (!CanEditDocument(f))
            return false;
        const ScriptRange range = f.current->GetSelectionRange();
        return f.current->GetCaretPosition().IsValid() ||
               (range.start.IsValid() && range.end.IsValid() && !PositionBefore(range.end, range.start));
    });
    c.Define(wxID_SELECTALL, Call(&MainFrame::OnSelectAll), CanEdit);
    c.Define(ID_CLEAR_HISTORY, Call(&MainFrame::OnClearHistory), CanEditDocument);
    c.Define(wxID_FIND, [this](wxCommandEvent&) { m_panes.ShowFindBar(); }, CanEdit);
    c.Define(wxID_REPLACE, Call(&MainFrame::OnFindReplace), CanEdit);
    // Find Next and Find Previous repeat the last search, once one has run.
    const CommandRule repeat = [this](const CommandFacts& f) {
        return CanEditDocument(f) && !m_last_find.text.empty();
    };
    c.Define(ID_FIND_NEXT, Call(&MainFrame::OnFindNextPrevious), repeat);
    c.Define(ID_FIND_PREVIOUS, Call(&MainFrame::OnFindNextPrevious), repeat);
    // Go To only reads the script: a locked view still offers it.
    c.Define(ID_GO_TO, Call(&MainFrame::OnGoTo), [](const CommandFacts& f) {
        return f.current != nullptr && f.screenplay != nullptr && f.screenplay->IsShowingScript() &&
               !f.current->IndexCardsShown();
    });
    c.Define(wxID_PREFERENCES, Call(&MainFrame::OnPreferences));
    DefineRange(ID_EXTENSION_FIRST, ID_EXTENSION_LAST, &MainFrame::OnExtension, HasView);
}

void MainFrame::DefineViewCommands()
{
    CommandRegistry& c = m_commands;
    const auto shared_view = [this](const CommandFacts& f) {
        const DocumentNotebook* notebook = m_panes.GetNotebook();
        return f.view != nullptr && notebook != nullptr && notebook->GetPageCount() > 1;
    };
    const CommandRule not_minimal = [this](const CommandFacts&) { return !m_minimal_full_screen; };
    c.Define(ID_VIEW_MODE, Call(&MainFrame::OnViewMode), HasView);
    for (int mode = 0; mode < 4; ++mode) {
        c.Define(ID_VIEW_MODE_FIRST + mode, Call(&MainFrame::OnViewMode), HasView,
                 [mode](const CommandFacts& f) { return f.view != nullptr && f.view->GetViewMode() == mode; });
    }
    c.Define(ID_SPLIT_TAB, Call(&MainFrame::OnSplitTab), AllOf(shared_view, not_minimal));
    c.Define(ID_JOIN_TAB, Call(&MainFrame::OnJoinTab), AllOf(shared_view, not_minimal));
    m_panes.Define(c);
    c.Define(ID_DOCUMENT_LIST, Call(&MainFrame::OnDocumentList), HasView);
    c.Define(ID_NEXT_DOCUMENT, Call(&MainFrame::OnNextPrevDocument), shared_view);
    c.Define(ID_PREVIOUS_DOCUMENT, Call(&MainFrame::OnNextPrevDocument), shared_view);
    c.Define(ID_CUSTOM_VIEW_COLOURS, Call(&MainFrame::OnCustomViewColours), HasView,
             [](const CommandFacts& f) { return f.view != nullptr && GetPrefs().GetBool("Colors/Custom colors"); });
    c.Define(ID_FOCUS_CURRENT_TEXT, Call(&MainFrame::OnFocusCurrentText), HasView,
             [](const CommandFacts& f) { return f.view != nullptr && f.view->GetFocusMode(); });
    c.Define(ID_SHOW_INVISIBLES, Call(&MainFrame::OnShowInvisibles), HasView,
             [](const CommandFacts&) { return GetPrefs().GetBool("Show invisibles"); });
    c.Define(ID_RELAYOUT_VIEW, Call(&MainFrame::OnRelayoutView), HasView);
    c.Define(ID_ZOOM_IN, Call(&MainFrame::OnZoom), HasView);
    c.Define(ID_ZOOM_OUT, Call(&MainFrame::OnZoom), HasView);
    c.Define(ID_ZOOM_TO_FIT, Call(&MainFrame::OnZoom),
             [](const CommandFacts& f) { return f.view != nullptr && f.view->GetViewMode() != 3; });
    for (int n = 0; n < 9; ++n) {
        c.Define(ID_ZOOM_PRESET_FIRST + n, Call(&MainFrame::OnZoom), HasView,
                 [n](const CommandFacts& f) { return f.view != nullptr && ZoomPreset(*f.view) == n; });
    }
    c.Define(ID_ZOOM_OTHER, Call(&MainFrame::OnZoom), HasView,
             [](const CommandFacts& f) { return f.view != nullptr && ZoomPreset(*f.view) < 0; });
    c.Define(ID_FULL_SCREEN, Call(&MainFrame::OnFullScreen), {},
             [this](const CommandFacts&) { return IsFullScreen() && !m_minimal_full_screen; });
    c.Define(ID_FULL_SCREEN_MINIMAL, Call(&MainFrame::OnFullScreenMinimal),
             [this](const CommandFacts&) {
                 const DocumentNotebook* notebook = m_panes.GetNotebook();
                 return notebook != nullptr && !notebook->IsEmptyPageShown();
             },
             [this](const CommandFacts&) { return IsFullScreen() && m_minimal_full_screen; });
}

void MainFrame::DefineHelpCommands()
{
    CommandRegistry& c = m_commands;
    c.Define(wxID_HELP, Call(&MainFrame::OnHelp));
    c.Define(ID_SHORTCUT_KEYS, Call(&MainFrame::OnHelp));
    c.Define(ID_START_PAGE, Call(&MainFrame::OnStartPage));
    DefineRange(ID_WEB_PAGE_FIRST, ID_WEB_PAGE_LAST, &MainFrame::OnWebPage);
    c.Define(ID_RELEASE_NOTES, Call(&MainFrame::OnWebPage));
    c.Define(wxID_ABOUT, Call(&MainFrame::OnAbout));
    // Keys without menu items, and the items of the pop-up menus.
    c.Define(ID_RESET_PREFERENCES, Call(&MainFrame::OnResetPreferences));
    DefineRange(ID_TOGGLE_FIRST, ID_TOGGLE_LAST, &MainFrame::OnToggleSetting);
    c.Define(ID_CUSTOMIZE_TOOLBAR, Call(&MainFrame::OnCustomizeToolbar));
    c.Define(ID_ADDITIONAL_LOGGING, Call(&MainFrame::OnAdditionalLogging));
    c.Define(ID_RESET_FONT_SUBSTITUTION, Call(&MainFrame::OnResetFontSubstitution), HasView);
    DefineRange(ID_IGNORE_SPELLING, ID_SPELLING_SUGGESTION_LAST, &MainFrame::OnSpelling, HasView);
    c.Define(ID_NONBREAKING_SPACE, Call(&MainFrame::OnNonbreakingCharacter), CanEdit);
    c.Define(ID_NONBREAKING_HYPHEN, Call(&MainFrame::OnNonbreakingCharacter), CanEdit);
}
