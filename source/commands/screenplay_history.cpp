// The screenplay's entry points to its undo history and the Edit menu's
// state queries.
#include "commands/clipboardcommands.h"
#include "commands/scriptcommandprocessor.h"
#include "foundation/applog.h"
#include "foundation/clipboardformats.h"
#include "foundation/clipboardwatch.h"
#include "foundation/messagebox.h"
#include "model/collaborationservices.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/intl.h>

namespace {

bool IsSessionBusy(const Screenplay& s)
{
    return s.Session().IsBusy();
}

void ClearViewSelection(Screenplay& s)
{
    s.edit.SetSelection(ScriptRange());
}

// What the system clipboard offered when last asked, valid while its
// generation stands (the menus ask at every refresh).
struct ClipboardOffer {
    uint64_t generation = 0;
    bool asked = false;
    bool script = false;
    bool text = false;
};

// Asks the clipboard; not asked (and nothing offered) while another part of
// the program holds it open or it cannot be opened.
ClipboardOffer AskClipboard(wxClipboardBase& clipboard)
{
    ClipboardOffer offer;
    if (clipboard.IsOpened() || !clipboard.Open())
        return offer;
    offer.asked = true;
    offer.script = clipboard.IsSupported(wxDataFormat(ClipboardFormatName(kClippingFormat)));
    offer.text = clipboard.IsSupported(wxDataFormat(wxDF_UNICODETEXT)) ||
                 clipboard.IsSupported(wxDataFormat(wxDF_TEXT));
    clipboard.Close();
    return offer;
}

// Whether the clipboard offers script text (script_format) or plain text.
bool ClipboardOffers(bool script_format)
{
    static ClipboardOffer kept;
    wxClipboardBase& clipboard = GetScriptClipboard();
    // Only the system clipboard reports its changes.
    const uint64_t generation = &clipboard == wxTheClipboard ? ClipboardGeneration() : 0;
    ClipboardOffer offer;
    if (generation != 0 && generation == kept.generation) {
        offer = kept;
    } else {
        offer = AskClipboard(clipboard);
        if (offer.asked) {
            kept = offer;
            kept.generation = generation;
        }
    }
    return offer.text || (script_format && offer.script);
}

}  // namespace

void Screenplay::Undo()
{
    if (IsSessionBusy(*this))
        return;
    EndTyping(false, false);
    if (!CanUndo())
        return;
    ClearViewSelection(*this);
    if (AppLogWants(kLogModel)) {
        AppLog(wxString());
        AppLog(wxS("Screenplay::Undo()"));
    }
    command_processor->Undo();
}

void Screenplay::Redo()
{
    if (IsSessionBusy(*this) || !CanRedo())
        return;
    ClearViewSelection(*this);
    if (AppLogWants(kLogModel)) {
        AppLog(wxString());
        AppLog(wxS("Screenplay::Redo()"));
    }
    command_processor->Redo();
}

bool Screenplay::CanUndo() const
{
    return command_processor != nullptr && command_processor->CanUndo();
}

bool Screenplay::CanRedo() const
{
    return command_processor != nullptr && command_processor->CanRedo();
}

bool Screenplay::HasSelection() const
{
    if (viewer == nullptr)
        return false;
    const ScriptRange selection = edit.selection;
    if (!selection.start.IsValid() || !selection.end.IsValid())
        return false;
    const Paragraph* start = selection.start.paragraph;
    const Paragraph* end = selection.end.paragraph;
    return start->index < end->index || (start == end && selection.start.offset < selection.end.offset);
}

bool Screenplay::CanPaste() const
{
    return ClipboardOffers(true);
}

bool Screenplay::CanPasteText() const
{
    return ClipboardOffers(false);
}

void Screenplay::ClearUndoHistory()
{
    const int answer = ShowMessageBox(_("Erase all commands from the editing history?"),
                                      _("Clear Undo History"), wxOK | wxCANCEL | wxICON_EXCLAMATION);
    if (answer == wxOK && command_processor != nullptr)
        command_processor->ClearCommands();
}

bool Screenplay::UpdateContinuedDialogue(const ScriptPosition& position)
{
    if (!dialogue_continues)
        return true;
    if (paginator == nullptr || viewer == nullptr || !position.IsValid())
        return false;
    Paragraph* scene = GetSceneStart(position.paragraph);
    uint32_t n = paginator->GetPageOfPosition(position, viewer->GetCurrentPage());
    if (n == 0 || n > paginator->GetPages().GetCount())
        return false;
    PageInfo* page = paginator->GetPage(n);
    std::unique_ptr<wxDC> dc = CreateLayoutContext(viewer);
    bool changed = false;
    const PageInfo* previous = nullptr;
    while (page != nullptr && page->start.paragraph != nullptr) {
        if (previous != nullptr && previous->cue_paragraph != nullptr &&
            previous->cue_paragraph->GetText() != page->cue_text) {
            page->dirty = true;
            changed = true;
        }
        if (AdditionalLayout(*dc, page)) {
            page->dirty = true;
            changed = true;
        }
        if (page->scene_heading != scene)
            break;
        if (++n > paginator->GetPages().GetCount())
            break;
        previous = page;
        page = &paginator->GetPages().Item(n - 1);
    }
    if (changed)
        changes.Publish(ScriptChange::TextOf(nullptr));
    return changed;
}
