// Copy and cut: the clipboard data of a copy, and the copy and cut entry
// points of the script view, the index cards and the navigator.
#include "commands/clipboardcommands.h"

#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/applog.h"
#include "foundation/clipboardformats.h"
#include "foundation/clipboardwatch.h"
#include "foundation/vlxmldataobject.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/selection.h"
#include "model/viewerservices.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <algorithm>

#include <memory>

namespace {

wxClipboardBase* g_clipboard = nullptr;
std::function<void()> g_retry_pause;

void PauseAfterFailure()
{
    wxBusyCursor busy;
    if (g_retry_pause)
        g_retry_pause();
    else
        wxMilliSleep(250);
}

wxString WithCrLf(const wxString& text)
{
    wxString converted = text;
    converted.Replace(wxS("\n"), wxS("\r\n"));
    return converted;
}

// One clearing, then up to `attempts` tries to set the data, each failure
// of a repeated placing followed by a pause. `operation` names the caller
// in the log lines, which give the text's length only.
bool PlaceOnClipboard(wxClipboardBase& clipboard, const std::function<wxDataObject*()>& make_data,
                      int attempts, const wxString& operation, size_t text_length)
{
    if (clipboard.IsOpened() || !clipboard.Open()) {
        AppLog(wxString::Format(wxS("%s failed:  %zu characters"), operation, text_length));
        return false;
    }
    clipboard.Clear();
    NoteClipboardWritten();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // The clipboard takes the object whether or not it can offer it.
        if (clipboard.SetData(make_data())) {
            NoteClipboardWritten();
            clipboard.Flush();
            clipboard.Close();
            return true;
        }
        if (attempts > 1)
            PauseAfterFailure();
    }
    AppLog(wxString::Format(wxS("%s: SetData() failed:  %zu characters"), operation, text_length));
    clipboard.Close();
    return false;
}

// A copy of the range, or null when the range is not valid or empty.
// trim_empty_end leaves out a last paragraph that the range only touches
// at its start.
std::unique_ptr<Selection> CopyOfRange(Screenplay& screenplay, const ScriptRange& range,
                                       bool trim_empty_end)
{
    if (range.IsEmpty())
        return nullptr;
    auto copy = std::make_unique<Selection>(&screenplay);
    copy->CopyFrom(range);
    const size_t count = copy->paragraphs.size();
    if (trim_empty_end && (count >= 3 || (count == 2 && !copy->leading)) &&
        copy->paragraphs.back()->GetLength() == 0) {
        delete copy->paragraphs.back();
        copy->paragraphs.pop_back();
        copy->trailing = false;
    }
    return copy;
}

std::unique_ptr<Selection> CopyOfViewSelection(Screenplay& screenplay)
{
    if (screenplay.viewer == nullptr)
        return nullptr;
    return CopyOfRange(screenplay, screenplay.edit.selection, true);
}

// Removes what was just copied: the range as the view's selection rule
// takes it (whole words with one following blank).
void SubmitCut(ScriptEditor& editor, const ScriptRange& copied)
{
    const ScriptRange range = EditState::ApplySmartSelection(copied);
    if (range.IsValid() && !range.IsEmpty())
        editor.Processor().Submit(new CutCommand(&editor.Script(), range));
}

}  // namespace

wxClipboardBase& GetScriptClipboard()
{
    return g_clipboard != nullptr ? *g_clipboard : *wxTheClipboard;
}

void SetScriptClipboard(wxClipboardBase* clipboard)
{
    g_clipboard = clipboard;
}

void SetClipboardRetryPause(std::function<void()> pause)
{
    g_retry_pause = std::move(pause);
}

bool CopyToClipboard(const Selection& selection, const wxString& format)
{
    const wxString xml = selection.ToXMLString(true);
    const wxString text = WithCrLf(selection.GetTextString(true));
    const wxString clipping = ClipboardFormatName(kClippingFormat);
    auto make_data = [&]() -> wxDataObject* {
        auto* composite = new wxDataObjectComposite;
        composite->Add(new VLXmlDataObject(xml, format), true);
        if (format != clipping)
            composite->Add(new VLXmlDataObject(xml, clipping));
        composite->Add(new wxTextDataObject(text));
        return composite;
    };
    return PlaceOnClipboard(GetScriptClipboard(), make_data, 10, wxS("CopyToClipboard()"),
                            text.length());
}

void ScriptEditor::DoCopy()
{
    if (const std::unique_ptr<Selection> copy = CopyOfViewSelection(m_script))
        CopyToClipboard(*copy, ClipboardFormatName(kClippingFormat));
}

void ScriptEditor::DoCopyFountain()
{
    const std::unique_ptr<Selection> copy = CopyOfViewSelection(m_script);
    if (copy == nullptr)
        return;
    const wxString text = copy->GetFountainText();
    PlaceOnClipboard(GetScriptClipboard(), [&]() -> wxDataObject* { return new wxTextDataObject(text); },
                     1, wxS("DoCopyFountain()"), text.length());
}

void ScriptEditor::DoIndexCardsCopy(const ScriptRange& range)
{
    if (const std::unique_ptr<Selection> copy = CopyOfRange(m_script, range, false))
        CopyToClipboard(*copy, ClipboardFormatName(kCardsFormat));
}

void ScriptEditor::DoNavigatorCopy(const ScriptRange& range)
{
    if (const std::unique_ptr<Selection> copy = CopyOfRange(m_script, range, false))
        CopyToClipboard(*copy, ClipboardFormatName(kNavigatorFormat));
}

void ScriptEditor::DoCut()
{
    if (m_script.viewer == nullptr)
        return;
    const ScriptRange selection = m_script.edit.selection;
    if (selection.IsEmpty())
        return;
    DoCopy();
    SubmitCut(*this, selection);
}

void ScriptEditor::DoIndexCardsCut(const ScriptRange& range)
{
    if (range.IsEmpty())
        return;
    DoIndexCardsCopy(range);
    SubmitCut(*this, range);
}

void ScriptEditor::DoNavigatorCut(const ScriptRange& range)
{
    if (range.IsEmpty())
        return;
    DoNavigatorCopy(range);
    SubmitCut(*this, range);
}

CutCommand::CutCommand(Screenplay* screenplay, const ScriptRange& range)
    : DeleteSelectionCommand(screenplay, range, _("Cut"), false)
{
}

void CutCommand::RememberCard()
{
    if (m_screenplay->edit.cards.shown)
        m_card_index = m_screenplay->edit.cards.current;
}

void CutCommand::RefreshCards()
{
    if (!m_screenplay->edit.cards.shown)
        return;
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
    const int count = m_screenplay->edit.cards.count;
    m_screenplay->changes.Publish(ScriptChange::CardAt(count > 0 ? std::min(m_card_index, count - 1) : -1));
}

bool CutCommand::DoChange()
{
    if (AppLogWants(kLogModel))
        AppLog(wxString::Format(wxS("CutCommand::Do() (%p)"), static_cast<void*>(this)));
    RememberCard();
    const bool done = DoRemoval();
    RefreshCards();
    return done;
}

bool CutCommand::UndoChange()
{
    RememberCard();
    const bool undone = UndoRemoval();
    RefreshCards();
    return undone;
}
