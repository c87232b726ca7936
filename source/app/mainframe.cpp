#include "app/mainframe.h"

#include "app/commandids.h"
#include "app/nullpanes.h"
#include "chrome/themeart.h"
#include "chrome/toolbarpanel.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "foundation/applog.h"
#include "foundation/clipboardwatch.h"
#include "foundation/displayscale.h"
#include "foundation/folders.h"
#include "foundation/globalhook.h"
#include "foundation/theme.h"
#include "model/screenplay.h"
#include "navigation/findbar.h"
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
#include <wx/panel.h>

MainFrame* gMainFrame = nullptr;

wxDEFINE_EVENT(EVT_UPDATE_LAYOUT, wxCommandEvent);
wxDEFINE_EVENT(EVT_RAISE_MODAL_DIALOG, wxCommandEvent);

namespace {

const long kNotebookStyle = wxAUI_NB_DEFAULT_STYLE | wxBORDER_NONE;
const long kSideNotebookStyle = wxAUI_NB_TOP | wxAUI_NB_SCROLL_BUTTONS | wxBORDER_NONE;

}  // namespace

wxString StripToolbarMarker(const wxString& layout, bool& vertical)
{
    wxString rest = layout;
    vertical = rest.Replace(kVerticalToolbarMarker, wxString()) > 0;
    return rest;
}

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& position, const wxSize& size, long style)
    : wxFrame(parent, id, title, position, size, style, "frame")
{
    AppLog(wxString::Format("Creating application frame (%p)", static_cast<void*>(this)));
    gMainFrame = this;
    GlobalHook<DialogHost>::Set(this);
    GlobalHook<MainWindowServices>::Set(this);
    GlobalHook<DocumentShell>::Set(this);
    // The panes not built yet answer through null stand-ins.
    m_navigator = std::make_unique<NullNavigator>();
    m_format_panel = std::make_unique<NullFormatPanel>();
    SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    SetMinSize(wxSize(600, 400));
    SetDropTarget(new ScriptFileDropTarget(*this));

    m_aui.SetManagedWindow(this);
    ApplyDockArt();
    m_aui.SetFlags(m_aui.GetFlags() | wxAUI_MGR_LIVE_RESIZE);
    m_aui.Update();

    DefineCommands();
    SetMenuBar(CreateMenuBar());
    BuildShortcutKeys();
    DescribeMenuBar();
    const wxString icon = GetDataPath("icons") + wxFILE_SEP_PATH + "orvane.png";
    if (wxFileName::FileExists(icon))
        SetIcons(wxIconBundle(icon, wxBITMAP_TYPE_PNG));
    CreatePanes();

    LoadLayout(GetPrefs().GetString("Application window/Layout"), false);
    GetPrefs().SetLayoutSource([this] { return GetLayoutForPrefs(); });
    ApplyColours();
    m_aui.GetPane("find_panel").Hide();
    m_aui.Update();
    m_toolbar->UpdateDockProportion();
    m_aui.Update();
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
    m_aui.DetachPane(m_find_panel);
    GetPrefs().Save();
    GetPrefs().SetLayoutSource({});
    m_aui.UnInit();
    m_mouse_timer.reset();
    m_session_timer.reset();
    m_user_timer.reset();
    m_script_changes.Reset();
    m_ready = false;
    SetClipboardChangeObserver({});
    GlobalHook<DocumentShell>::Set(nullptr);
    GlobalHook<MainWindowServices>::Set(nullptr);
    GlobalHook<DialogHost>::Set(nullptr);
    gMainFrame = nullptr;
}

void MainFrame::CreatePanes()
{
    const wxSize client = GetClientSize();
    const wxPoint start(client.x, client.y);
    const wxSize notebook_size = ConvertDialogToPixels(wxSize(135, 100));

    CreateFindPanel();
    m_aui.AddPane(m_find_panel, wxAuiPaneInfo()
                                    .Name("find_panel")
                                    .CentrePane()
                                    .Position(0)
                                    .PaneBorder(false)
                                    .CaptionVisible(false)
                                    .Gripper(false)
                                    .Floatable(false)
                                    .Resizable(false));

    m_notebook = new DocumentNotebook(this, this, wxID_ANY, start, notebook_size, kNotebookStyle);
    ApplyNotebookArt(m_notebook);
    RefreshNotebookTabs(m_notebook);
    m_aui.AddPane(m_notebook,
                  wxAuiPaneInfo().Name("document_notebook").CentrePane().Position(1).PaneBorder(false));
    m_notebook->ShowEmptyPage();

    m_toolbar = new VLToolBarPanel(this, wxID_ANY, wxDefaultPosition,
                                   ConvertDialogToPixels(wxSize(130, 15)), 0, "toolbar_panel");
    m_aui.AddPane(m_toolbar, wxAuiPaneInfo()
                                 .Name("toolbar_panel")
                                 .Right()
                                 .Layer(0)
                                 .Row(1)
                                 .Position(0)
                                 .PaneBorder(false)
                                 .CaptionVisible(false)
                                 .Gripper(true)
                                 .Resizable(false)
                                 .Floatable(true));

    const wxSize minimum = ConvertDialogToPixels(wxSize(120, 100));
    const wxSize floating = ConvertDialogToPixels(wxSize(240, 240));
    m_format_notebook = new BasicNotebook(this, this, wxID_ANY, start, notebook_size, kNotebookStyle);
    m_navigator_notebook = new BasicNotebook(this, this, wxID_ANY, start, notebook_size, kNotebookStyle);
    int position = 1;
    for (BasicNotebook* notebook : {m_format_notebook, m_navigator_notebook}) {
        ApplyNotebookArt(notebook);
        notebook->ResetColours();
        RefreshNotebookTabs(notebook);
        m_aui.AddPane(notebook, wxAuiPaneInfo()
                                    .Name(notebook == m_format_notebook ? "format_notebook"
                                                                        : "navigator_notebook")
                                    .Right()
                                    .Layer(0)
                                    .Row(1)
                                    .Position(position++)
                                    .MinSize(minimum)
                                    .FloatingSize(floating)
                                    .PaneBorder(false));
        notebook->SetWindowStyleFlag(kSideNotebookStyle);
    }
    // The side pages proper come with the navigation and formatting panes;
    // until then each is a plain page under its caption.
    for (const char* caption : {"Format", "Characters", "Locations", "Other"}) {
        auto* page = new wxPanel(m_format_notebook, wxID_ANY);
        page->SetBackgroundColour(GetThemeBackgroundColour());
        m_format_notebook->AddPage(page, wxGetTranslation(caption), false);
    }
    auto* navigator = new wxPanel(m_navigator_notebook, wxID_ANY);
    navigator->SetBackgroundColour(GetThemeBackgroundColour());
    m_navigator_notebook->AddPage(navigator, _("Navigator"), false);
    CreateNavigatorStatusLine(navigator);
}

void MainFrame::StartTimers()
{
    m_mouse_timer = std::make_unique<MouseCursorTimer>(*this);
    m_mouse_timer->Start(1000);
    m_session_timer = std::make_unique<SessionTimer>(*this);
    m_session_timer->Start(1000);
    m_user_timer = std::make_unique<wxTimer>();
}

// ---- Accessors

ScriptViewer* MainFrame::GetScriptViewer() const
{
    if (!m_ready || m_notebook == nullptr)
        return nullptr;
    return m_notebook->GetCurrentScriptViewer();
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
    if (m_notebook == nullptr)
        return;
    const int page = m_notebook->GetPageIndex(view);
    if (page != wxNOT_FOUND)
        m_notebook->SetSelection(page);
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
    return m_notebook;
}

wxAuiNotebook* MainFrame::GetFormatNotebook()
{
    return m_format_notebook;
}

wxAuiNotebook* MainFrame::GetNavigatorNotebook()
{
    return m_navigator_notebook;
}

// ---- Layout

bool MainFrame::LoadLayout(const wxString& layout, bool update)
{
    bool vertical = false;
    const wxString rest = StripToolbarMarker(layout, vertical);
    if (m_toolbar != nullptr)
        m_toolbar->SetOrientation(m_aui.GetPane("toolbar_panel"), vertical ? wxVERTICAL
                                                                           : wxHORIZONTAL);
    if (rest.empty())
        return false;
    return m_aui.LoadPerspective(rest, update);
}

wxString MainFrame::SaveLayout()
{
    wxString layout = m_aui.SavePerspective();
    if (!layout.EndsWith("|"))
        layout += "|";
    if (m_toolbar != nullptr && m_toolbar->GetOrientation() == wxVERTICAL)
        layout += kVerticalToolbarMarker;
    return layout;
}

wxString MainFrame::GetLayoutForPrefs() const
{
    if (!m_layout_before_full_screen.empty())
        return m_layout_before_full_screen;
    return const_cast<MainFrame*>(this)->SaveLayout();
}

void MainFrame::PostLayoutUpdate()
{
    QueueEvent(new wxCommandEvent(EVT_UPDATE_LAYOUT, 0));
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
    if (view == nullptr && m_find_panel != nullptr && m_aui.GetPane("find_panel").IsShown()) {
        m_aui.GetPane("find_panel").Hide();
        m_aui.Update();
    }
}

void MainFrame::AddRecentDocument(const wxString& path)
{
    GetPrefs().AddToStringList("Recent documents/", path,
                               static_cast<size_t>(GetPrefs().GetInt("Recent documents/List items")));
}

void MainFrame::SetTabToolTip(wxWindow* view, const wxString& text)
{
    if (m_notebook == nullptr)
        return;
    const int index = m_notebook->GetPageIndex(view);
    if (index != wxNOT_FOUND)
        m_notebook->SetTabToolTip(static_cast<size_t>(index), text);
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
    return m_ready && m_notebook != nullptr ? m_notebook->GetCurrentDocument() : nullptr;
}
