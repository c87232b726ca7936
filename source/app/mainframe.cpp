#include "app/mainframe.h"
#include "aids/extensions.h"
#include "aids/usertimer.h"
#include "app/framesession.h"

#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "foundation/applog.h"
#include "foundation/clipboardwatch.h"
#include "foundation/displayscale.h"
#include "foundation/folders.h"
#include "foundation/globalhook.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/autocomplete.h"
#include "view/rulerpanel.h"
#include "view/rulerstrip.h"
#include "view/scripttextdroptarget.h"
#include "view/scriptviewer.h"

#include <wx/filename.h>
#include <wx/iconbndl.h>
#include <wx/intl.h>
#include <wx/menu.h>

MainFrame* gMainFrame = nullptr;

wxDEFINE_EVENT(EVT_UPDATE_LAYOUT, wxCommandEvent);
wxDEFINE_EVENT(EVT_RAISE_MODAL_DIALOG, wxCommandEvent);

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& position, const wxSize& size, long style)
    : wxFrame(parent, id, title, position, size, style, "frame")
{
    AppLog(wxString::Format("Creating application frame (%p)", static_cast<void*>(this)));
    gMainFrame = this;
    GlobalHook<DialogHost>::Set(this);
    GlobalHook<MainWindowServices>::Set(this);
    GlobalHook<DocumentShell>::Set(this);
    SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    SetMinSize(wxSize(600, 400));
    VLExtension::InitExtensions();
    SetDropTarget(new ScriptFileDropTarget(*this));

    m_panes.Manage();

    DefineCommands();
    SetMenuBar(CreateMenuBar());
    BuildShortcutKeys();
    DescribeMenuBar();
    const wxString icon = GetDataPath("icons") + wxFILE_SEP_PATH + "orvane.png";
    if (wxFileName::FileExists(icon))
        SetIcons(wxIconBundle(icon, wxBITMAP_TYPE_PNG));
    m_panes.Create();

    m_panes.LoadLayout(GetPrefs().GetString("Application window/Layout"), false);
    GetPrefs().SetLayoutSource([this] { return m_panes.GetLayoutForPrefs(); });
    ApplyColours();
    m_panes.HideFindBarAtStart();
    StartTimers();
    m_ready = true;
    RefreshCommandStates();
    // Another program's copy makes Paste usable, and a shortcut key works
    // only while its item is enabled.
    SetClipboardChangeObserver([this] {
        CallAfter([this] {
            if (m_ready)
                RefreshCommandStates();
        });
    });
}

MainFrame::~MainFrame()
{
    AppLog(wxString::Format("Destroying application frame (%p)", static_cast<void*>(this)));
    if (m_start_page != nullptr && m_start_page->IsModal())
        m_start_page->EndModal(wxID_CANCEL);
    m_panes.DetachFindBar();
    GetPrefs().Save();
    GetPrefs().SetLayoutSource({});
    m_panes.UnInit();
    m_mouse_timer.reset();
    m_session_timer.reset();
    m_user_timer.reset();
    m_first_show_timer.reset();
    VLExtension::DeleteExtensions();
    m_script_changes.Reset();
    m_ready = false;
    SetClipboardChangeObserver({});
    GlobalHook<DocumentShell>::Set(nullptr);
    GlobalHook<MainWindowServices>::Set(nullptr);
    GlobalHook<DialogHost>::Set(nullptr);
    gMainFrame = nullptr;
}

void MainFrame::StartTimers()
{
    m_mouse_timer = std::make_unique<MouseCursorTimer>(*this);
    m_mouse_timer->Start(1000);
    m_session_timer = std::make_unique<SessionTimer>(*this);
    m_session_timer->Start(1000);
    m_session_host = MakeFrameSessionHost(*this);
    m_user_timer = std::make_unique<UserTimer>(*m_session_host);
}

// ---- Accessors

ScriptViewer* MainFrame::GetScriptViewer() const
{
    if (!m_ready || m_panes.GetNotebook() == nullptr)
        return nullptr;
    return m_panes.GetNotebook()->GetCurrentScriptViewer();
}

void MainFrame::ClearRulerCache()
{
    ScriptViewer* view = GetScriptViewer();
    if (view != nullptr && view->GetRuler() != nullptr)
        view->GetRuler()->GetStrip()->ResetDrag();
}

Screenplay* MainFrame::GetScreenplay() const
{
    ScriptViewer* view = GetScriptViewer();
    return view != nullptr ? &view->GetScreenplay() : nullptr;
}

ScriptEditor* MainFrame::GetEditor() const
{
    ScriptViewer* view = GetScriptViewer();
    return view != nullptr ? &view->GetEditor() : nullptr;
}

wxWindow* MainFrame::GetScriptViewerWindow()
{
    return GetScriptViewer();
}

void MainFrame::HideFloatingFrames()
{
    if (ScriptViewer* view = GetScriptViewer())
        view->HideFloatingFrames();
}

void MainFrame::SelectViewPage(wxWindow* view)
{
    if (m_panes.GetNotebook() == nullptr)
        return;
    const int page = m_panes.GetNotebook()->GetPageIndex(view);
    if (page != wxNOT_FOUND)
        m_panes.GetNotebook()->SetSelection(page);
}

void MainFrame::DismissAutoComplete()
{
    ScriptViewer* view = GetScriptViewer();
    if (AutoComplete* list = view != nullptr ? view->GetAutoComplete() : nullptr)
        list->Dismiss();
}

bool MainFrame::IsViewCaretVisible()
{
    const ScriptViewer* view = GetScriptViewer();
    return view != nullptr && view->IsCaretVisible();
}

void MainFrame::ShowViewCaret(bool show)
{
    if (ScriptViewer* view = GetScriptViewer())
        view->ShowCaret(show);
}

bool MainFrame::CloseStartPage()
{
    if (m_start_page == nullptr || !m_start_page->IsModal())
        return false;
    m_start_page->EndModal(wxID_CANCEL);
    return true;
}

wxAuiNotebook* MainFrame::GetDocumentNotebook()
{
    return m_panes.GetNotebook();
}

wxAuiNotebook* MainFrame::GetFormatNotebook()
{
    return m_panes.GetFormatNotebook();
}

wxAuiNotebook* MainFrame::GetNavigatorNotebook()
{
    return m_panes.GetNavigatorNotebook();
}

void MainFrame::PostRaiseModalDialog()
{
    QueueEvent(new wxCommandEvent(EVT_RAISE_MODAL_DIALOG, 0));
}

void MainFrame::FreezeMainWindow(bool freeze)
{
    if (freeze) {
        Freeze();
        ++m_freeze_count;
    } else if (m_freeze_count > 0) {
        --m_freeze_count;
        Thaw();
    }
}

void MainFrame::UpdateForActiveView(bool force)
{
    if (!m_ready)
        return;
    ScriptViewer* view = GetScriptViewer();
    const bool changed = !m_last_view_known || view != m_last_view;
    m_last_view = view;
    m_last_view_known = true;
    FollowCurrentScreenplay();
    if (changed || force)
        RefreshCommandStates();
    if (view == nullptr)
        m_panes.HideFindPane();
}

void MainFrame::AddRecentDocument(const wxString& path)
{
    GetPrefs().AddToStringList("Recent documents/", path,
                               static_cast<size_t>(GetPrefs().GetInt("Recent documents/List items")));
}

void MainFrame::SetTabToolTip(wxWindow* view, const wxString& text)
{
    if (m_panes.GetNotebook() == nullptr)
        return;
    const int index = m_panes.GetNotebook()->GetPageIndex(view);
    if (index != wxNOT_FOUND)
        m_panes.GetNotebook()->SetTabToolTip(static_cast<size_t>(index), text);
}

// ---- Timers

void MouseCursorTimer::Notify()
{
    ScriptViewer* view = m_frame.GetScriptViewer();
    if (view == nullptr || !view->HasFocus())
        return;
    const wxPoint point = view->ScreenToClient(wxGetMousePosition());
    const wxRect page = view->GetPageRect(view->GetPageAtPoint(point));
    const double zoom = view->GetZoom();
    const wxPoint unzoomed(static_cast<int>(point.x / zoom), static_cast<int>(point.y / zoom));
    if (!page.Contains(unzoomed))
        view->SetCursor(wxNullCursor);
}

void MainFrame::CloseTransientWindow()
{
    // The splash screen is the only transient window; while none shows,
    // dismissing it cancels one that is still due.
    if (SplashScreen* splash = m_transient_window) {
        m_transient_window = nullptr;
        splash->Close();
    }
    m_startup.splash_pending = false;
}

Document* MainFrame::GetCurrentDocument() const
{
    const DocumentNotebook* notebook = m_panes.GetNotebook();
    return m_ready && notebook != nullptr ? notebook->GetCurrentDocument() : nullptr;
}
