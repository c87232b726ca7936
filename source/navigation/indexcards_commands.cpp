// The index cards' commands: each turns the selected cards into script
// ranges and positions and hands them to the screenplay's editor or to the
// script view, so that every change is an undoable command.
#include "navigation/indexcards.h"

#include "app/mainframe.h"
#include "commands/scripteditor.h"
#include "foundation/charclass.h"
#include "foundation/clipboardformats.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "foundation/vlwindows.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/textleaf.h"
#include "navigation/indexcardsoptions.h"
#include "prefs/prefs.h"
#include "view/keyrules.h"
#include "view/scriptviewer.h"

#include <wx/clipbrd.h>

namespace {

bool IsForward(const ScriptRange& range)
{
    return range.start.IsValid() && range.end.IsValid() && range.start.IsBefore(range.end);
}

}  // namespace

void IndexCards::Copy()
{
    if (!m_grid.IsSlot(GetSelection().first))
        return;
    const ScriptRange range = GetSelectedRange();
    if (IsForward(range))
        m_viewer->GetEditor().DoIndexCardsCopy(range);
}

void IndexCards::Cut()
{
    if (!m_grid.IsSlot(GetSelection().first))
        return;
    const ScriptRange range = GetSelectedRange();
    if (IsForward(range))
        m_viewer->GetEditor().DoIndexCardsCut(range);
}

bool IndexCards::CanPaste() const
{
    if (m_current < 0 || wxTheClipboard->IsOpened() || !wxTheClipboard->Open())
        return false;
    const bool cards = wxTheClipboard->IsSupported(wxDataFormat(ClipboardFormatName(kCardsFormat)));
    wxTheClipboard->Close();
    return cards;
}

void IndexCards::Paste()
{
    if (!CanPaste())
        return;
    Paragraph* p = m_grid.ParagraphAt(GetSelection().first);
    if (p == nullptr)
        return;
    m_viewer->GetEditor().DoIndexCardsPaste(ScriptPosition(p, 0));
    SetFocus();
    RebuildCards();
    UpdateSize(false);
}

void IndexCards::GoTo()
{
    LeaveForCard(GetSelection().first);
}

void IndexCards::EditSceneHeading()
{
    if (!m_grid.IsCard(m_current))
        return;
    Paragraph* p = m_viewer->GetCaretPosition().paragraph;
    if (p == nullptr || !p->IsInDocument())
        p = m_grid.ParagraphAt(m_current);
    wxString text = p->GetText();
    if (m_heading_caps)
        MakeUpperCase(text);
    VLTextEntryDialog dialog(this, _("Edit this Scene Heading:"), _("Scene Heading"), text, wxOK | wxCANCEL | wxCENTRE);
    const wxPoint corner = m_grid.CardPosition(m_current);
    const double zoom = GetZoom();
    dialog.Move(ClientToScreen(wxPoint(static_cast<int>(corner.x * zoom), static_cast<int>((corner.y - m_scroll) * zoom))));
    KeepWindowOnScreen(&dialog);
    if (ShowModalDialog(&m_frame, &dialog) != wxID_OK)
        return;
    const wxString entered = dialog.GetValue();
    const bool was_empty = p->GetLength() == 0;
    m_viewer->GetEditor().DoEditParagraph(p, entered);
    m_screenplay->AddLocation(m_screenplay->GetSceneLocation(entered));
    if (was_empty)
        NewWordCount += CountWords(entered);
}

void IndexCards::InsertCard()
{
    const CardSpan selection = GetSelection();
    if (!m_grid.IsCard(selection.first) && m_grid.SlotCount() > 0) {
        SetCurrentCard(m_grid.BackToCard(0), -1);
        UpdateSize(false);
        Refresh(false);
        return;
    }
    Paragraph* p = m_grid.SlotCount() > 0 ? m_grid.ParagraphAt(selection.first) : m_screenplay->root;
    if (p == nullptr)
        return;
    const int slot = m_grid.SlotCount() > 0 ? selection.first : 0;
    m_viewer->SetCaretPosition(ScriptPosition(p, 0));
    m_viewer->GetEditor().DoTypingElement(kSceneHeading, true);
    SetCurrentCard(slot, -1);
    UpdateSize(false);
    Refresh(false);
}

void IndexCards::AppendCard()
{
    Paragraph* last = m_screenplay->GetLastParagraph();
    if (last == nullptr)
        return;
    // An empty last paragraph would change its element instead of starting
    // a new one: it holds a blank while the command runs.
    const bool empty = last->GetLength() == 0;
    if (empty)
        last->GetLeaf(0)->text = wxS(" ");
    m_viewer->SetCaretPosition(ScriptPosition(last, last->GetLength()));
    m_viewer->GetEditor().DoTypingElement(kSceneHeading, false);
    if (empty)
        last->GetLeaf(0)->text = wxString();
    RebuildCards();
    SetCurrentCard(m_grid.SlotCount() - 1, -1);
    UpdateSize(false);
    ShowCurrentCard(true);
    Refresh(false);
}

void IndexCards::EditSynopsis()
{
    Paragraph* p = m_grid.ParagraphAt(m_current);
    if (p == nullptr)
        return;
    wxString title = p->GetText();
    if (m_heading_caps)
        MakeUpperCase(title);
    m_viewer->SetCaretPosition(ScriptPosition(p, 0));
    const wxPoint corner = m_grid.CardPosition(m_current);
    const double zoom = GetZoom();
    m_viewer->EditSynopsis(static_cast<int>((corner.x - m_outline_width) * zoom),
                           static_cast<int>((corner.y - m_scroll) * zoom), title);
}

void IndexCards::DeleteSynopsis()
{
    Paragraph* p = m_grid.ParagraphAt(m_current);
    if (p == nullptr)
        return;
    m_viewer->SetCaretPosition(ScriptPosition(p, 0));
    m_viewer->DeleteSynopsis();
}

void IndexCards::SetSynopsisColour(int index)
{
    Paragraph* p = m_grid.ParagraphAt(m_current);
    if (p == nullptr)
        return;
    m_viewer->SetCaretPosition(ScriptPosition(p, 0));
    m_viewer->SynopsisColor(index);
}

void IndexCards::SetShowMode(int id)
{
    if (id == ID_SHOW_SCENE_TEXT)
        m_show_mode = kShowSceneText;
    else if (id != 0)
        m_show_mode = kShowSynopsis;
    else
        m_show_mode = m_show_mode == kShowSceneText ? kShowSynopsis : kShowSceneText;
    m_bodies.clear();
    GetPrefs().SetInt("Index cards show", m_show_mode);
    m_screenplay->index_cards.show = m_show_mode;
    Refresh(false);
}

void IndexCards::SetTextSize(int id)
{
    m_text_size = id == ID_TEXT_SMALL ? 0 : id == ID_TEXT_LARGE ? 2 : 1;
    GetPrefs().SetInt("Index cards text size", m_text_size);
    m_screenplay->index_cards.text_size = m_text_size;
    UpdateFonts();
    Refresh(false);
}

void IndexCards::ShowOptions()
{
    IndexCardsOptions dialog(&m_frame, *this);
    if (ShowModalDialog(&m_frame, &dialog) != wxID_OK)
        return;
    ApplyOptions(dialog.GetOrganize(), dialog.GetUseColours(), dialog.GetShowPageInfo());
}

void IndexCards::ApplyOptions(bool organize, bool colours, bool page_info)
{
    m_organize = organize;
    m_use_colours = colours;
    m_page_info = page_info;
    Prefs& prefs = GetPrefs();
    prefs.SetBool("Index cards organize", organize);
    prefs.SetBool("Index cards colors", colours);
    prefs.SetBool("Index cards page info", page_info);
    m_screenplay->index_cards.use_folders = organize;
    m_screenplay->index_cards.use_colors = colours;
    UpdateSize(false);
    Refresh(false);
}
