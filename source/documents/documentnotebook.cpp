#include "documents/documentnotebook.h"

#include "view/animationmanager.h"
#include "documents/document.h"
#include "documents/documenthost.h"
#include "documents/scriptdocumentview.h"
#include "foundation/messagebox.h"
#include "foundation/theme.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include "model/screenplay.h"

#include <wx/caret.h>
#include <wx/filename.h>
#include <wx/toplevel.h>
#include <wx/intl.h>

#include <algorithm>

namespace {

bool IsMainWindowFullScreen(DocumentHost* main)
{
    const auto* frame = main != nullptr ? wxDynamicCast(main->GetWindow(), wxTopLevelWindow) : nullptr;
    return frame != nullptr && frame->IsFullScreen();
}

const long kCloseButtonStyles =
    wxAUI_NB_CLOSE_BUTTON | wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_CLOSE_ON_ALL_TABS;

}  // namespace

void DocumentNotebook::UpdateForActiveView(bool force)
{
    DocumentHost* main = GetDocumentHost();
    if (main == nullptr)
        return;
    main->UpdateForActiveView(force);
    // The page line speaks of the view now shown, or of none.
    main->RefreshNavigatorPageInfo();
}

void DocumentNotebook::RepopulateNavigator()
{
    if (DocumentHost* main = GetDocumentHost(); main != nullptr && main->IsConstructed())
        main->RepopulateNavigator();
}

// ---- NotebookBase

// clang-format off
wxBEGIN_EVENT_TABLE(NotebookBase, wxAuiNotebook)
    EVT_SET_FOCUS(NotebookBase::OnFocus)
    EVT_KILL_FOCUS(NotebookBase::OnFocus)
    EVT_KEY_DOWN(NotebookBase::OnKeyDown)
    EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, NotebookBase::OnPageChanged)
wxEND_EVENT_TABLE()
// clang-format on

NotebookBase::NotebookBase(wxWindow* parent, DocumentHost* main, wxWindowID id,
                           const wxPoint& position, const wxSize& size, long style)
    : wxAuiNotebook(parent, id, position, size, style), m_main(main)
{
}

void NotebookBase::ResetColours()
{
    SetBackgroundColour(GetThemeBackgroundColour());
}

void NotebookBase::OnFocus(wxFocusEvent& event)
{
    event.Skip();
}

void NotebookBase::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_RETURN) {
        event.Skip();
        return;
    }
    if (wxWindow* page = GetCurrentPage())
        page->SetFocus();
}

void NotebookBase::OnPageChanged(wxAuiNotebookEvent& /*event*/)
{
    if (DocumentHost* main = GetDocumentHost())
        main->UpdateForActiveView(false);
}

// ---- DocumentNotebook: pages and the current document

// clang-format off
wxBEGIN_EVENT_TABLE(DocumentNotebook, NotebookBase)
    EVT_CHILD_FOCUS(DocumentNotebook::OnChildFocus)
    EVT_SET_FOCUS(DocumentNotebook::OnSetFocus)
    EVT_AUINOTEBOOK_END_DRAG(wxID_ANY, DocumentNotebook::OnEndDrag)
    EVT_AUINOTEBOOK_PAGE_CHANGING(wxID_ANY, DocumentNotebook::OnPageChanging)
    EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, DocumentNotebook::OnPageChanged)
    EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, DocumentNotebook::OnPageClose)
    EVT_AUINOTEBOOK_TAB_RIGHT_DOWN(wxID_ANY, DocumentNotebook::OnTabRightDown)
    EVT_IDLE(DocumentNotebook::OnIdle)
wxEND_EVENT_TABLE()
// clang-format on

DocumentNotebook::DocumentNotebook(wxWindow* parent, DocumentHost* main, wxWindowID id,
                                   const wxPoint& position, const wxSize& size, long style)
    : NotebookBase(parent, main, id, position, size, style)
{
}

DocumentNotebook::~DocumentNotebook()
{
    // Documents still open when the window goes (a test, or a close that
    // could not be refused) go with their views.
    for (size_t n = GetPageCount(); n-- > 0;)
        delete GetDocument(n);
}

ScriptViewer* DocumentNotebook::GetCurrentScriptViewer() const
{
    if (m_closing || m_empty_page != nullptr)
        return nullptr;
    const int selection = GetSelection();
    if (selection < 0 || static_cast<size_t>(selection) >= GetPageCount())
        return nullptr;
    return ScriptViewerOfPage(GetPage(static_cast<size_t>(selection)));
}

Document* DocumentNotebook::GetCurrentDocument() const
{
    ScriptViewer* view = GetCurrentScriptViewer();
    return view != nullptr ? DocumentOfPage(view) : nullptr;
}

Document* DocumentNotebook::GetDocument(size_t n) const
{
    if (m_empty_page != nullptr || n >= GetPageCount())
        return nullptr;
    return DocumentOfPage(GetPage(n));
}

int DocumentNotebook::FindDocumentPage(const Document* document) const
{
    for (size_t n = 0; n < GetPageCount(); ++n) {
        if (document != nullptr && DocumentOfPage(GetPage(n)) == document)
            return static_cast<int>(n);
    }
    return -1;
}

void DocumentNotebook::EnableTabButtons(bool enable)
{
    long style = GetWindowStyleFlag();
    if (enable)
        style |= wxAUI_NB_WINDOWLIST_BUTTON | wxAUI_NB_CLOSE_ON_ACTIVE_TAB;
    else
        style &= ~(wxAUI_NB_WINDOWLIST_BUTTON | kCloseButtonStyles);
    SetWindowStyleFlag(style);
}

void DocumentNotebook::SetFrameFrozen(bool frozen)
{
    // Counted, so that every failure path can thaw without knowing whether
    // an inner step already did.
    if (frozen == (m_frozen > 0))
        return;
    m_frozen = frozen ? 1 : 0;
    if (DocumentHost* main = GetDocumentHost())
        main->FreezeMainWindow(frozen);
}

wxArrayString DocumentNotebook::PageTitles() const
{
    wxArrayString titles;
    for (size_t n = 0; n < GetPageCount(); ++n)
        titles.Add(GetPageText(n));
    return titles;
}

bool DocumentNotebook::ShowEmptyPage()
{
    if (m_empty_page != nullptr)
        return false;
    m_empty_page = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                                _("(No document)"));
    EnableTabButtons(false);
    m_empty_page->SetBackgroundColour(GetThemeBackgroundColour());
    const bool inserted = InsertPage(0, m_empty_page, _("(No document)"), false);
    if (DocumentHost* main = GetDocumentHost()) {
        if (wxMenu* menu = main->GetEditMenu()) {
            SetMenuItemTextKeepShortcut(menu->FindItem(wxID_UNDO), _("&Undo"));
            SetMenuItemTextKeepShortcut(menu->FindItem(wxID_REDO), _("&Redo"));
        }
    }
    RepopulateNavigator();
    UpdateForActiveView(false);
    return inserted;
}

bool DocumentNotebook::RemoveEmptyPage()
{
    if (m_empty_page == nullptr)
        return false;
    const int index = GetPageIndex(m_empty_page);
    if (index == wxNOT_FOUND)
        return false;
    DeletePage(static_cast<size_t>(index));
    m_empty_page = nullptr;
    return true;
}

bool DocumentNotebook::ClosePage(size_t n, bool force)
{
    if (n >= GetPageCount())
        return false;
    if (static_cast<int>(n) != GetSelection()) {
        SetSelection(n);
        Update();
    }
    wxWindow* page = GetPage(n);
    if (page == m_empty_page) {
        if (!m_closing_all || !RemoveEmptyPage())
            return false;
    } else if (!CloseDocumentPage(page, force)) {
        return false;
    }
    RepopulateNavigator();
    UpdateForActiveView(true);
    return true;
}

bool DocumentNotebook::CloseCurrentPage(bool force)
{
    const int selection = GetSelection();
    return selection >= 0 && ClosePage(static_cast<size_t>(selection), force);
}

bool DocumentNotebook::CloseDocumentPage(wxWindow* page, bool force)
{
    Document* document = DocumentOfPage(page);
    if (document == nullptr || GetPageIndex(page) == wxNOT_FOUND)
        return false;
    SetFrameFrozen(true);
    if (!document->ConfirmClose(force)) {
        SetFrameFrozen(false);
        return false;
    }
    m_closing = true;
    if (GetPageCount() <= 1 && !m_closing_all)
        ShowEmptyPage();
    // The document destroys its view, which leaves the notebook by its own
    // page: the tab that goes is always this document's.
    delete document;
    RefreshTabTitles();
    SetFrameFrozen(false);
    UpdateForActiveView(true);
    if (DocumentHost* main = GetDocumentHost())
        main->WriteUnsavedIndex();
    m_closing = false;
    return true;
}

bool DocumentNotebook::CloseAllDocuments()
{
    m_closing_all = true;
    Prefs& prefs = GetPrefs();
    if (m_empty_page != nullptr || GetPageCount() == 0) {
        if (!m_list_stored)
            prefs.SetString("Last document path", wxString());
        m_closing_all = false;
        return true;
    }
    SaveOpenDocumentList();
    while (GetPageCount() > 0) {
        if (ScriptViewer* view = GetCurrentScriptViewer())
            view->Repaint();
        UpdateForActiveView(true);
        const size_t last = GetPageCount() - 1;
        SetSelection(last);
        Update();
        if (prefs.GetString("Last document path").empty() && !prefs.GetBool("Load all tabs")) {
            if (Document* document = GetDocument(last))
                prefs.SetString("Last document path", document->GetFilePath());
        }
        Document* closing = GetDocument(last);
        if (!ClosePage(last, false)) {
            // A document that leaves its session after a resync first:
            // the exit goes on once it has left.
            if (closing != nullptr && closing->GetCloseAfterSession() == Document::CloseAfterSession::Tab)
                closing->SetCloseAfterSession(Document::CloseAfterSession::Program);
            prefs.SetString("Last document path", wxString());
            m_closing_all = false;
            return false;
        }
    }
    m_list_stored = true;
    m_closing_all = false;
    return true;
}

int DocumentNotebook::FindDocumentOutOfSession() const
{
    for (size_t n = 0; n < GetPageCount(); ++n) {
        const Document* document = GetDocument(n);
        if (document != nullptr && document->GetCloseAfterSession() != Document::CloseAfterSession::None &&
            !document->IsInSession())
            return static_cast<int>(n);
    }
    return -1;
}

void DocumentNotebook::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // The close runs from the event loop, not inside idle handling, and
    // never under another window's modal loop.
    if (m_close_after_session_queued || m_closing || m_closing_all || FindDocumentOutOfSession() < 0 ||
        FindModalDialog(wxGetTopLevelParent(this)) != nullptr)
        return;
    m_close_after_session_queued = true;
    CallAfter(&DocumentNotebook::CloseAfterSession);
}

void DocumentNotebook::CloseAfterSession()
{
    m_close_after_session_queued = false;
    const int n = FindDocumentOutOfSession();
    if (n < 0)
        return;
    Document* document = GetDocument(static_cast<size_t>(n));
    const Document::CloseAfterSession close = document->GetCloseAfterSession();
    document->SetCloseAfterSession(Document::CloseAfterSession::None);
    if (close == Document::CloseAfterSession::Program) {
        // As the window's close box: every open document is asked for again.
        if (wxWindow* main = wxGetTopLevelParent(this))
            main->Close();
        return;
    }
    ClosePage(static_cast<size_t>(n), false);
    if (ScriptViewer* view = GetCurrentScriptViewer())
        view->SetFocus();
}

void DocumentNotebook::SendPageCloseEvent(size_t n)
{
    auto* event = new wxAuiNotebookEvent(wxEVT_AUINOTEBOOK_PAGE_CLOSE, GetId());
    event->SetSelection(static_cast<int>(n));
    event->SetEventObject(this);
    QueueEvent(event);
}

void DocumentNotebook::SaveOpenDocumentList()
{
    Document* current = GetCurrentDocument();
    if (m_closing || m_empty_page != nullptr || current == nullptr)
        return;
    Prefs& prefs = GetPrefs();
    if (prefs.GetBool("Load all tabs") && GetPageCount() > 1) {
        wxString list;
        for (size_t n = 0; n < GetPageCount(); ++n) {
            if (n > 0)
                list += "\n";
            if (Document* document = GetDocument(n))
                list += document->GetFilePath();
        }
        prefs.SetString("Last document path", list);
    } else {
        prefs.SetString("Last document path", current->GetFilePath());
    }
    prefs.SetInt("Last document index", GetSelection());
}

bool DocumentNotebook::SetTabToolTip(size_t n, const wxString& text)
{
    if (n >= GetPageCount())
        return false;
    return SetPageToolTip(n, text);
}

std::vector<wxString> DocumentTabTitles(const std::vector<TabNaming>& documents)
{
    const auto count = [&documents](const auto& same) {
        return std::count_if(documents.begin(), documents.end(), same);
    };
    std::vector<wxString> titles;
    titles.reserve(documents.size());
    for (const TabNaming& document : documents) {
        wxString title = document.name;
        const wxFileName file(document.file);
        const auto namesake = [&](const TabNaming& other) { return other.name == document.name; };
        if (!document.file.empty() && count(namesake) > 1) {
            if (file.HasExt())
                title += "." + file.GetExt();
            const auto same_kind = [&](const TabNaming& other) {
                return namesake(other) && wxFileName(other.file).GetExt() == file.GetExt();
            };
            if (count(same_kind) > 1 && file.GetDirCount() > 0)
                title += " (" + file.GetDirs().Last() + ")";
        }
        titles.push_back(document.modified ? wxS("\u2022") + title : title);
    }
    return titles;
}

void DocumentNotebook::RefreshTabTitles()
{
    std::vector<TabNaming> documents;
    std::vector<size_t> pages;
    for (size_t n = 0; n < GetPageCount(); ++n) {
        const Document* document = DocumentOfPage(GetPage(n));
        if (document == nullptr || document->GetScreenplay() == nullptr)
            continue;
        const wxString file = document->GetFilePath().empty() ? document->imported_from : document->GetFilePath();
        documents.push_back({document->GetDisplayName(), file, document->GetScreenplay()->IsModified()});
        pages.push_back(n);
    }
    const std::vector<wxString> titles = DocumentTabTitles(documents);
    for (size_t i = 0; i < pages.size(); ++i)
        if (GetPageText(pages[i]) != titles[i])
            SetPageText(pages[i], titles[i]);
}

// ---- Events

void DocumentNotebook::OnChildFocus(wxChildFocusEvent& /*event*/)
{
    // Focus in a page never changes the selected tab.
}

void DocumentNotebook::OnSetFocus(wxFocusEvent& event)
{
    if (m_closing_all) {
        event.Skip();
        return;
    }
    if (ScriptViewer* view = GetCurrentScriptViewer())
        view->SetFocus();
}

void DocumentNotebook::OnEndDrag(wxAuiNotebookEvent& event)
{
    const int index = event.GetSelection();
    if (index >= 0 && index != GetSelection() && static_cast<size_t>(index) < GetPageCount()) {
        SetSelection(static_cast<size_t>(index));
        GetPage(static_cast<size_t>(index))->SetFocus();
    }
    event.Skip();
}

void DocumentNotebook::OnPageChanging(wxAuiNotebookEvent& event)
{
    if (ScriptViewer* view = GetCurrentScriptViewer()) {
        // The notices belong to the tab being left.
        if (AnimationManager* notices = view->FindAnimations())
            notices->ClearMessages();
        if (wxCaret* caret = view->GetCaret()) {
            if (caret->IsVisible())
                caret->Hide();
        }
    }
    event.Skip();
}

void DocumentNotebook::OnPageChanged(wxAuiNotebookEvent& event)
{
    ScriptViewer* view = GetCurrentScriptViewer();
    if (view != nullptr) {
        view->Repaint();
        view->SetFocus();
        if (wxCaret* caret = view->GetCaret()) {
            if (!caret->IsVisible())
                caret->Show();
        }
        UpdateForActiveView(true);
        RepopulateNavigator();
        // Full screen hides the tabs: a notice names the document now shown.
        if (IsMainWindowFullScreen(GetDocumentHost()) && event.GetSelection() >= 0)
            view->GetAnimations().ShowMessage(GetPageText(static_cast<size_t>(event.GetSelection())));
    }
    event.Skip();
}

void DocumentNotebook::OnPageClose(wxAuiNotebookEvent& event)
{
    const int index = event.GetSelection();
    event.Veto();
    if (index < 0)
        return;
    if (index != GetSelection())
        SetSelection(static_cast<size_t>(index));
    ClosePage(static_cast<size_t>(index), false);
    if (ScriptViewer* view = GetCurrentScriptViewer())
        view->SetFocus();
}

void DocumentNotebook::OnTabRightDown(wxAuiNotebookEvent& event)
{
    const int index = event.GetSelection();
    if (index >= 0 && index != GetSelection())
        SetSelection(static_cast<size_t>(index));
    if (m_closing || m_closing_all || IsEmptyPageShown())
        return;
    if (DocumentHost* main = GetDocumentHost())
        main->BuildDocumentTabMenu();
}
