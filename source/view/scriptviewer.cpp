#include "view/scriptviewer.h"

#include "commands/scripteditor.h"
#include "view/animationmanager.h"
#include "foundation/applog.h"
#include "foundation/messagebox.h"
#include "foundation/theme.h"
#include "model/collaborationservices.h"
#include "model/measuringcontext.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/autocomplete.h"
#include "view/cardservices.h"
#include "view/rulerpanel.h"
#include "view/scriptinputcontroller.h"
#include "view/scripttextdroptarget.h"
#include "view/typingtimer.h"
#include "view/viewaccessible.h"
#include "view/viewdocument.h"
#include "view/viewhost.h"
#include "view/viewpositions.h"

#include <utility>

#include <wx/accel.h>
#include <wx/caret.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/intl.h>

namespace {

bool AutosaveWanted()
{
    return GetPrefs().GetBool("Autosave") && GetPrefs().GetInt("Autosave interval") != 0;
}

int AutosaveIntervalMs()
{
    return static_cast<int>(GetPrefs().GetInt("Autosave interval")) * 60000;
}

bool MainLoopYielding()
{
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    return gYielding || (loop != nullptr && loop->IsYielding());
}

bool ModalDialogShown()
{
    const DialogHost* main = GetDialogHost();
    return main != nullptr && main->GetCurrentModalDialog() != nullptr;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ScriptViewer, wxWindow)
    EVT_PAINT(ScriptViewer::OnPaint)
    EVT_ERASE_BACKGROUND(ScriptViewer::OnEraseBackground)
    EVT_SIZE(ScriptViewer::OnSize)
    EVT_SCROLLWIN(ScriptViewer::OnScroll)
    EVT_GESTURE_ZOOM(wxID_ANY, ScriptViewer::OnGestureZoom)
    EVT_RIGHT_DOWN(ScriptViewer::OnRightDown)
    EVT_RIGHT_UP(ScriptViewer::OnRightUp)
    EVT_RIGHT_DCLICK(ScriptViewer::OnRightDClick)
    EVT_IDLE(ScriptViewer::OnIdle)
wxEND_EVENT_TABLE()
// clang-format on

ScriptViewer::ScriptViewer(wxWindow* parent, ViewDocument* document, ViewHost* host)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(0, 0),
               wxVSCROLL | wxHSCROLL | wxCLIP_CHILDREN | wxWANTS_CHARS, "panel"),
      m_document(document),
      m_host(host),
      m_parentwindow(parent),
      m_renderer(std::make_unique<ScriptViewRenderer>(*this))
{
    AppLog(wxString::Format("Creating viewer (%p)", static_cast<void*>(this)));
    SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    SetBackgroundColour(GetThemeBackdropColour());
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    // The grid first: the model lays its first page out on it.
    SetupMetrics();
    m_screenplay = std::make_unique<Screenplay>(this);
    m_editor = std::make_unique<ScriptEditor>(*m_screenplay);
    m_edit = &m_screenplay->edit;
    m_changes = m_screenplay->changes.Subscribe([this](const ScriptChange& change) { OnScriptChange(change); });
    m_edit->caret = ScriptPosition(m_screenplay->root, 0);
    SetupMetrics();
    SetCaret(new wxCaret(this, 2, std::max(1, LineHeight())));
    m_edit->anchor = ScriptRange(m_edit->caret, m_edit->caret);

    m_typingtimer = std::make_unique<TypingTimer>(m_editor.get());
    m_autosavetimer = std::make_unique<AutosaveTimer>(this);
    m_diskchangetimer = std::make_unique<DiskChangeTimer>(this);
    if (AutosaveWanted())
        m_autosavetimer->StartOnce(AutosaveIntervalMs());
    m_diskchangetimer->StartOnce(DiskChangeTimer::kIntervalMs);

    SetViewMode(static_cast<int>(GetPrefs().GetInt("View mode")));
    m_zoom = GetPrefs().GetDouble("Zoom");
    m_spellchecking = GetPrefs().GetBool("Spell checking");
    if (m_zoom < 0.25 || m_zoom > 5.0)
        m_zoom = 1.0;
    m_screenplay->InvalidatePages(0, nullptr);
    SetupMetrics();
    SetPagesAcross();

    // Copy, cut and paste reach the main window as its own commands even
    // while the view has the focus.
    wxAcceleratorEntry keys[3];
    keys[0].Set(wxACCEL_CTRL, 'C', wxID_COPY);
    keys[1].Set(wxACCEL_CTRL, 'X', wxID_CUT);
    keys[2].Set(wxACCEL_CTRL, 'V', wxID_PASTE);
    SetAcceleratorTable(wxAcceleratorTable(3, keys));

    m_input = std::make_unique<ScriptInputController>(*this);
    m_dragtimer = std::make_unique<MouseViewerDragTimer>(this);
    m_droptarget = new ScriptTextDropTarget(this);
    SetDropTarget(m_droptarget);
    m_autocomplete = new AutoComplete(this);
    m_accessible = std::make_unique<ScriptViewerAccessible>(this);
    // The ruler along the top edge; the document decides whether it shows
    // (UpdateRulerVisibility), so until then it covers nothing.
    m_ruler = new RulerPanel(this);
    m_ruler->Hide();
}

void ScriptViewer::ShowTitlePage(bool open)
{
    m_editor->DoTitlePage(open);
}

void ScriptViewer::RefreshColours()
{
    SetBackgroundColour(GetThemeBackdropColour());
    if (m_ruler != nullptr) {
        m_ruler->ApplyColours();
        m_ruler->Refresh();
    }
    if (m_tagging)
        m_tagging->Refresh();
    if (m_cards != nullptr)
        m_cards->ApplyColours();
    // The pages read the colours as they paint: the whole view is drawn.
    Invalidate(Invalidation::View());
}

AnimationManager& ScriptViewer::GetAnimations()
{
    if (m_animations == nullptr)
        m_animations = std::make_unique<AnimationManager>(this);
    return *m_animations;
}

ScriptViewer::~ScriptViewer()
{
    AppLog(wxString::Format("Destroying viewer (%p)", static_cast<void*>(this)));
    m_ready = false;
    if (HasCapture())
        ReleaseMouse();
    m_dragtimer->Stop();
    m_droptarget->GetTimer().wxTimer::Stop();
    m_typingtimer.reset();
    m_autosavetimer.reset();
    m_diskchangetimer.reset();
    // The index cards read the view and its model: they go first.
    delete std::exchange(m_cards, nullptr);
    DestroyToolWindows();
    // The session reads the view and its model.
    m_ownsession.reset();
    // The ruler reads the model: it goes before the model does.
    delete m_ruler;
    m_ruler = nullptr;
    m_changes.Reset();
    m_editor.reset();
    m_screenplay.reset();
}

void ScriptViewer::SetFocus()
{
    if (ModalDialogShown())
        return;
    wxWindow::SetFocus();
}

void ScriptViewer::Refresh(bool /*eraseBackground*/, const wxRect* rect)
{
    wxWindow::Refresh(false, rect);
}

bool ScriptViewer::SetCursor(const wxCursor& cursor)
{
    m_pointerhidden = false;
    return wxWindow::SetCursor(cursor);
}

std::unique_ptr<wxDC> ScriptViewer::CreateMeasuringContext() const
{
    return CreateTextMeasuringContext();
}

wxDC& ScriptViewer::MeasuringContext() const
{
    if (!m_measuringdc)
        m_measuringdc = CreateTextMeasuringContext();
    return *m_measuringdc;
}

bool ScriptViewer::IsInScreenplay(const ScriptPosition& position) const
{
    return ::InScreenplay(position);
}

void ScriptViewer::SetCollaboration(CollaborationServices* session)
{
    m_screenplay->session = session;
}

void ScriptViewer::AdoptCollaboration(std::unique_ptr<CollaborationServices> session)
{
    m_ownsession = std::move(session);
    SetCollaboration(m_ownsession.get());
}

CollaborationServices* ScriptViewer::GetCollaboration() const
{
    return m_screenplay->session;
}

void ScriptViewer::SetLocked(bool locked)
{
    if (m_edit->locked == locked)
        return;
    m_edit->locked = locked;
    if (locked && m_autocomplete != nullptr && m_autocomplete->IsShown())
        m_autocomplete->Dismiss();
    ShowCaret(!locked && FindFocus() == this);
}

// ---- timers

void AutosaveTimer::Notify()
{
    m_view->NotifyAutosave();
}

void DiskChangeTimer::Notify()
{
    m_view->CheckDiskChange();
}

void ScriptViewer::NotifyAutosave()
{
    m_autosavetimer->Stop();
    // An editor's placeholder icon on a paragraph must never be saved.
    if ((m_printing && (m_document == nullptr || m_document->GetFilePath().empty())) || m_placeholders > 0) {
        if (AutosaveWanted())
            m_autosavetimer->StartOnce(kAutosaveRetryMs);
        return;
    }
    if (m_document != nullptr)
        m_document->Autosave(false);
    if (!m_autosavetimer->IsRunning()) {
        if (AutosaveWanted())
            m_autosavetimer->StartOnce(AutosaveIntervalMs());
        else
            m_autosavetimer->Stop();
    }
}

void ScriptViewer::StartAutosaveTimer(bool start, int milliseconds)
{
    if (start && AutosaveWanted())
        m_autosavetimer->StartOnce(milliseconds > 0 ? milliseconds : AutosaveIntervalMs());
    else
        m_autosavetimer->Stop();
}

void ScriptViewer::RestartDiskPoll()
{
    m_diskchangetimer->StartOnce(DiskChangeTimer::kIntervalMs);
}

void ScriptViewer::CheckDiskChange()
{
    // A check that cannot ask now keeps the poll running, and one that has
    // seen a change keeps it until it can be offered.
    if (MainLoopYielding() || ModalDialogShown()) {
        RestartDiskPoll();
        return;
    }
    if (!GetPrefs().GetBool("Modification checking") || m_document == nullptr) {
        RestartDiskPoll();
        return;
    }
    if (!m_diskchangepending && !m_document->ChangedOnDisk()) {
        RestartDiskPoll();
        return;
    }
    m_diskchangepending = false;
    AppLog("CheckDiskChange(): ChangedOnDisk() == true");
    wxString question = wxString::Format(
        _("The document '%s' has been changed on disk.\n\nWould you like to reload the document?"),
        m_document->GetDisplayName());
    if (m_document->IsModified())
        question += _(" Any unsaved changes will be lost.");
    CollaborationServices* session = GetCollaboration();
    const bool shared = session != nullptr && session->IsConnected();
    if (shared) {
        if (!session->LockForEditing()) {
            // Offered again at the next poll.
            m_diskchangepending = true;
            RestartDiskPoll();
            return;
        }
        question += "\n\n";
        question += _("Reloading the document will force all collaborators to resync.");
        // The others' copies are replaced by this file.
        question += " ";
        question += _("Whatever the other writers typed since this file was saved is replaced in every copy; "
                      "each of them keeps a recovery copy of theirs.");
    }
    const int answer = ShowMessageBox(question, "Orvane", wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION);
    if (answer == wxYES && m_document->Revert() && shared)
        session->SendSync(false);
    if (shared)
        session->UnlockForEditing();
    RestartDiskPoll();
}

void ScriptViewer::SetInitialPosition()
{
    ScriptPosition target(m_screenplay->root, 0);
    const Screenplay::LastPosition saved = m_screenplay->last_position;
    if (saved.paragraph >= 0 && GetPrefs().GetBool("Remember position")) {
        for (Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
            if (static_cast<int32_t>(p->index) == saved.paragraph) {
                target = ScriptPosition(p, std::clamp(saved.offset, 0, p->GetLength()));
                break;
            }
        }
    }
    m_edit->caret = target;
    m_edit->last_caret = ScriptPosition();
    UpdateCaret(false);
    m_initialcaret = target;
    if (target.offset > 0)
        m_edit->capitalize_next = false;
}
