// Bookmarks, notes, synopses, links and images of the script view: each
// command finds its paragraph or text at the caret, asks the writer and
// hands the change to the model as one undoable command.
#include "view/scriptviewer.h"

#include "commands/scripteditor.h"
#include "view/imagedialog.h"
#include "view/linkdialog.h"
#include "view/stickynote.h"
#include "view/synopsiscolours.h"
#include "view/synopsisdialog.h"
#include "foundation/charclass.h"
#include "foundation/colours.h"
#include "foundation/folders.h"
#include "view/viewhost.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "foundation/vlwindows.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "prefs/prefs.h"
#include "view/collaborationlock.h"
#include "view/marginicons.h"
#include "view/viewdocument.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace {

bool TitlePageShown(const Screenplay& screenplay)
{
    return screenplay.title_page != nullptr && screenplay.title_page->IsOpen();
}

// Which of a paragraph's margin icons a FlagPlaceholder shows.
enum class IconFlag { kNote, kSynopsis };

// Sets a paragraph's icon flag while an editor is open (so that the margin
// shows its icon) and puts the old value back however the editor ends.
// While one is held, the view saves nothing.
class FlagPlaceholder {
public:
    FlagPlaceholder(Paragraph* p, IconFlag flag, int& count)
        : m_paragraph(p), m_flag(flag), m_saved(Get()), m_count(count)
    {
        Set(true);
        ++m_count;
    }
    ~FlagPlaceholder()
    {
        Set(m_saved);
        --m_count;
    }
    FlagPlaceholder(const FlagPlaceholder&) = delete;
    FlagPlaceholder& operator=(const FlagPlaceholder&) = delete;

private:
    // The flags are bit fields: no reference can hold one.
    bool Get() const { return m_flag == IconFlag::kNote ? m_paragraph->has_note : m_paragraph->has_synopsis; }
    void Set(bool on)
    {
        if (m_flag == IconFlag::kNote)
            m_paragraph->has_note = on;
        else
            m_paragraph->has_synopsis = on;
    }

    Paragraph* m_paragraph;
    IconFlag m_flag;
    bool m_saved;
    int& m_count;
};

// The same for one of a paragraph's extras. The field is found again
// when the old value goes back: the editor may change the paragraph's
// extras meanwhile, and a change that empties them drops their record.
template <typename T>
class ExtraPlaceholder {
public:
    ExtraPlaceholder(Paragraph* p, T ParagraphExtras::*field, const T& value, int& count)
        : m_paragraph(p), m_field(field), m_saved(p->Extras().*field), m_count(count)
    {
        m_paragraph->EditExtras().*m_field = value;
        ++m_count;
    }
    ~ExtraPlaceholder()
    {
        m_paragraph->EditExtras().*m_field = m_saved;
        m_paragraph->TrimExtras();
        --m_count;
    }
    ExtraPlaceholder(const ExtraPlaceholder&) = delete;
    ExtraPlaceholder& operator=(const ExtraPlaceholder&) = delete;

private:
    Paragraph* m_paragraph;
    T ParagraphExtras::*m_field;
    T m_saved;
    int& m_count;
};

// The refusal of a bookmark name as its message and caption; empty when the
// name may be used.
std::pair<wxString, wxString> CheckBookmarkName(const wxString& name, Paragraph* first)
{
    if (IsUrl(name))
        return {_("Bookmark names may not contain URLs."), _("Bookmark Name")};
    for (const wxUniChar c : name) {
        if (!IsAlphanumeric(c) && !IsCombiningMark(c))
            return {_("Bookmark names may not contain punctuation."), _("Bookmark Name")};
    }
    for (Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        if (!p->Extras().bookmark.empty() && p->Extras().bookmark == name)
            return {_("That bookmark name is already in use."), _("Duplicate Bookmark")};
    }
    return {};
}

// The name under which the picture lies in the cache folder (an existing
// file with the same bytes, else a new copy); empty when the file is no
// image the toolkit can read.
wxString LoadImageQuietly(const wxString& cache_folder, const wxString& path)
{
    wxLogNull quiet;
    wxImage image;
    if (cache_folder.empty() || !image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk())
        return wxString();
    return FindOrCopyFileInFolder(cache_folder, path);
}

}  // namespace

Paragraph* ScriptViewer::GetTargetParagraph(ScriptPosition* position) const
{
    ScriptPosition at;
    if (m_edit->caret.IsValid())
        at = m_edit->caret;
    else if (m_edit->selection.start.IsValid() && m_edit->selection.end.IsValid() &&
             m_edit->selection.start.paragraph == m_edit->selection.end.paragraph)
        at = m_edit->selection.start;
    if (position != nullptr)
        *position = at;
    return at.paragraph;
}

// ---- bookmarks

bool ScriptViewer::AskBookmarkName(Paragraph* p, const wxString& old_name, wxString& name)
{
    ExtraPlaceholder<StyleText> icon(p, &ParagraphExtras::bookmark, wxString(" "), m_placeholders);
    m_screenplay->InvalidatePagesForRange(ScriptRange(ScriptPosition(p, 0)));
    Repaint();
    UnsetToolTip();
    wxString proposed = old_name;
    while (true) {
        VLTextEntryDialog dialog(DialogParent(), _("Enter the bookmark name:"), _("Bookmark"), proposed,
                                 wxOK | wxCANCEL | wxCENTRE);
        const int result = ShowModalDialog(m_host, &dialog);
        SetFocus();
        if (result != wxID_OK)
            return false;
        proposed = dialog.GetValue();
        if (proposed == old_name)
            break;
        const auto [message, caption] = CheckBookmarkName(proposed, m_screenplay->root);
        if (message.empty())
            break;
        ShowMessageBox(message, caption, wxOK);
    }
    name = proposed;
    return true;
}

void ScriptViewer::EditBookmark()
{
    CollaborationLock lock(m_screenplay->session);
    if (!lock.MayProceed() || IndexCardsShown() || TitlePageShown(*m_screenplay))
        return;
    Paragraph* p = GetTargetParagraph();
    if (p == nullptr)
        return;
    ScrollToPosition(ScriptPosition(p, 0), 0);
    const wxString old_name = p->Extras().bookmark;
    wxString name;
    if (!AskBookmarkName(p, old_name, name) || name == old_name) {
        m_screenplay->InvalidatePagesForRange(ScriptRange(ScriptPosition(p, 0)));
        Repaint();
        return;
    }
    m_editor->DoBookmark(p, name);
}

void ScriptViewer::DeleteBookmark()
{
    ScriptPosition at;
    Paragraph* p = GetTargetParagraph(&at);
    if (IndexCardsShown() || p == nullptr || p->Extras().bookmark.empty())
        return;
    ScrollToPosition(at, 0);
    m_editor->DoDeleteBookmark(p);
}

void ScriptViewer::TitlePageBookmark(const wxString& field)
{
    if (!TitlePageShown(*m_screenplay))
        return;
    Paragraph* p = GetStartingPoint().paragraph;
    if (!GetStartingPoint().IsValid() || p->Extras().bookmark == field)
        return;
    if (!p->Extras().bookmark.empty() &&
        ShowMessageBox(_("Replace existing title page bookmark?"), _("Title Page Bookmark"), wxOK | wxCANCEL) !=
            wxOK)
        return;
    m_editor->DoTitlePageBookmark(p, field);
}

// ---- notes

wxPoint ScriptViewer::NoteEditorPosition(Paragraph* p)
{
    // At the note icon's own corner, wherever the other margin icons put
    // it; one icon's width left of the text when it is not laid out.
    wxRect icon = GetNoteIconRect(*this, ScriptPosition(p, 0));
    if (icon.IsEmpty() && p->has_note) {
        // A new note's icon is laid out as its page is drawn: draw the view
        // once off screen, then again on screen as asked.
        wxBitmap scratch(1, 1);
        wxMemoryDC dc(scratch);
        DoPaint(dc);
        Repaint();
        icon = GetNoteIconRect(*this, ScriptPosition(p, 0));
    }
    wxPoint corner;
    if (!icon.IsEmpty()) {
        corner = wxPoint(static_cast<int>(icon.x * m_zoom), static_cast<int>(icon.y * m_zoom));
    } else {
        corner = ScriptPositionToPoint(ScriptPosition(p, 0), false);
        corner.x -= static_cast<int>(GetScriptIconSize().x * m_zoom);
    }
    corner.y -= std::max(0, wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, wxGetTopLevelParent(this)));
    return ClientToScreen(corner);
}

void ScriptViewer::EditNote()
{
    CollaborationLock lock(m_screenplay->session);
    if (!lock.MayProceed() || IndexCardsShown())
        return;
    Paragraph* p = GetTargetParagraph();
    if (p == nullptr)
        return;
    ScrollToPosition(ScriptPosition(p, 0), 0);
    const bool is_new = !p->has_note;
    const wxString old_text = is_new ? wxString() : p->Extras().note.str();
    wxString typed;
    {
        FlagPlaceholder icon(p, IconFlag::kNote, m_placeholders);
        Repaint();
        UnsetToolTip();
        StickyNote editor(this, m_screenplay.get(), p);
        editor.SetText(old_text);
        editor.Move(NoteEditorPosition(p));
        editor.KeepOnScreen();
        editor.ShowModal();
        typed = editor.GetText();
    }
    SetFocus();
    const wxString text = SanitizeText(typed);
    if (is_new)
        m_editor->DoCreateNote(p, text);
    else if (typed != old_text)
        m_editor->DoEditNote(p, text);
    else
        Repaint();
}

void ScriptViewer::DeleteNote()
{
    ScriptPosition at;
    Paragraph* p = GetTargetParagraph(&at);
    if (IndexCardsShown() || p == nullptr || !p->has_note)
        return;
    ScrollToPosition(at, 0);
    m_editor->DoDeleteNote(p);
}

// ---- synopses

void ScriptViewer::EditSynopsis(int x, int y, const wxString& title)
{
    CollaborationLock lock(m_screenplay->session);
    ScriptPosition at;
    Paragraph* p = GetTargetParagraph(&at);
    if (!lock.MayProceed() || p == nullptr)
        return;
    ScrollToPosition(at, 0);
    const bool is_new = !p->has_synopsis;
    const wxString old_text = p->Extras().synopsis;
    const wxColour old_colour = p->Extras().synopsis_color;
    ViewHost* main = m_host;
    wxString typed;
    wxColour chosen;
    int result = wxID_CANCEL;
    {
        FlagPlaceholder icon(p, IconFlag::kSynopsis, m_placeholders);
        ExtraPlaceholder<StyleText> text(p, &ParagraphExtras::synopsis, is_new ? wxString() : old_text,
                                         m_placeholders);
        ExtraPlaceholder<StyleColour> colour(p, &ParagraphExtras::synopsis_color,
                                             is_new ? GetPrefs().GetColour("Colors/Create synopsis") : old_colour,
                                             m_placeholders);
        if (main != nullptr)
            main->RepopulateNavigator();
        UnsetToolTip();
        SynopsisDialog dialog(DialogParent(), m_screenplay.get(), p);
        if (x != wxDefaultCoord && y != wxDefaultCoord) {
            dialog.Move(ClientToScreen(wxPoint(x, y)));
            dialog.KeepOnScreen();
        }
        if (!title.empty())
            dialog.SetTitle(title);
        result = dialog.ShowModal();
        typed = dialog.GetText();
        chosen = p->Extras().synopsis_color;
    }
    if (result == wxID_OK) {
        // The command gives the synopsis the paragraph's colour.
        p->SetSynopsisColour(chosen);
        const wxString text = SanitizeText(typed);
        const bool done = is_new ? m_editor->DoCreateSynopsis(p, text)
                                 : m_editor->DoEditSynopsis(p, text, old_colour);
        if (!done)
            p->SetSynopsisColour(old_colour);
        else if (is_new)
            GetPrefs().SetColour("Colors/Create synopsis", chosen);
        return;
    }
    m_screenplay->InvalidatePagesForRange(ScriptRange(ScriptPosition(p, 0)));
    Repaint();
    if (main != nullptr) {
        if (is_new)
            main->RepopulateNavigator();
        else
            main->RefreshNavigatorPageInfo();
    }
}

void ScriptViewer::DeleteSynopsis()
{
    ScriptPosition at;
    Paragraph* p = GetTargetParagraph(&at);
    if (p == nullptr || !p->has_synopsis)
        return;
    ScrollToPosition(at, 0);
    m_editor->DoDeleteSynopsis(p);
}

void ScriptViewer::SynopsisColor(int index)
{
    CollaborationLock lock(m_screenplay->session);
    Paragraph* p = GetTargetParagraph();
    if (!lock.MayProceed() || p == nullptr || !p->has_synopsis || index < 0 || index > 8)
        return;
    if (index < 8) {
        m_editor->DoSynopsisColor(p, GetSynopsisColour(index));
        return;
    }
    wxColour chosen;
    if (AskCustomSynopsisColour(DialogParent(), m_host, p->Extras().synopsis_color, chosen))
        m_editor->DoSynopsisColor(p, chosen);
}

// ---- links

ScriptRange ScriptViewer::GetRunRange(const ScriptRange& range) const
{
    if (!range.IsValid())
        return ScriptRange();
    const Paragraph* first = range.start.paragraph;
    LeafIndex start = first->GetLeafIndex(range.start.offset);
    const ScriptStyle& start_format = first->GetLeaf(start.index)->format;
    int32_t from = start.start;
    for (size_t i = start.index; i > 0 && first->GetLeaf(i - 1)->format == start_format; --i)
        from -= first->GetLeaf(i - 1)->GetLength();
    const Paragraph* last = range.end.paragraph;
    LeafIndex end = last->GetLeafIndex(range.end.offset);
    const ScriptStyle& end_format = last->GetLeaf(end.index)->format;
    int32_t to = end.start + last->GetLeaf(end.index)->GetLength();
    for (size_t i = end.index + 1; i < last->GetLeafCount() && last->GetLeaf(i)->format == end_format; ++i)
        to += last->GetLeaf(i)->GetLength();
    return ScriptRange(ScriptPosition(range.start.paragraph, from), ScriptPosition(range.end.paragraph, to));
}

void ScriptViewer::EditLink()
{
    CollaborationLock lock(m_screenplay->session);
    const ScriptRange range = m_edit->selection.IsValid() ? m_edit->selection : ScriptRange(m_edit->caret);
    if (!lock.MayProceed() || !range.IsValid())
        return;
    const wxString current = range.start.paragraph->GetLeafAt(range.start.offset)->format->link;
    if (m_edit->selection.IsEmpty()) {
        SetSelectionRange(GetRunRange(range));
        SetCaretPosition(m_edit->selection.end);
    }
    Invalidate(Invalidation::View());
    LinkDialog dialog(DialogParent(), m_screenplay.get(), current);
    if (dialog.ShowModal() == wxID_OK)
        m_editor->DoSelectionLink(dialog.GetLink());
}

void ScriptViewer::RemoveLink()
{
    if (!m_editor->IsSelectionLink())
        return;
    const ScriptRange range = m_edit->selection.IsValid() ? m_edit->selection : ScriptRange(m_edit->caret);
    if (!range.IsValid())
        return;
    if (m_edit->selection.IsEmpty()) {
        SetSelectionRange(GetRunRange(range));
        SetCaretPosition(m_edit->selection.end);
    }
    m_editor->DoRemoveLink();
}

// ---- images

ScriptRange ScriptViewer::GetImageRange() const
{
    if (m_edit->selection.IsValid() && !m_edit->selection.IsEmpty()) {
        const ScriptPosition& s = m_edit->selection.start;
        if (s.paragraph != m_edit->selection.end.paragraph || m_edit->selection.end.offset - s.offset != 1)
            return ScriptRange();
        if (s.paragraph->GetLeafAt(s.offset)->IsImage())
            return ScriptRange(s);
        return ScriptRange();
    }
    if (!m_edit->caret.IsValid())
        return ScriptRange();
    const Paragraph* p = m_edit->caret.paragraph;
    if (m_edit->caret.offset < p->GetLength() && p->GetLeafAt(m_edit->caret.offset)->IsImage())
        return ScriptRange(m_edit->caret);
    if (m_edit->caret.offset > 0 && p->GetLeafAt(m_edit->caret.offset - 1)->IsImage())
        return ScriptRange(ScriptPosition(m_edit->caret.paragraph, m_edit->caret.offset - 1));
    return ScriptRange();
}

TextLeaf* ScriptViewer::GetImageRunAtCaret() const
{
    const ScriptRange range = GetImageRange();
    if (!range.IsValid())
        return nullptr;
    TextLeaf* run = range.start.paragraph->GetLeafAt(range.start.offset);
    return run->IsImage() ? run : nullptr;
}

const wxImage* ScriptViewer::GetImageAtCaret()
{
    const TextLeaf* run = GetImageRunAtCaret();
    return run != nullptr ? m_screenplay->layout.GetImage(run->GetImageName()) : nullptr;
}

void ScriptViewer::ImageSize()
{
    CollaborationLock lock(m_screenplay->session);
    TextLeaf* run = GetImageRunAtCaret();
    if (!lock.MayProceed() || run == nullptr)
        return;
    const ScriptPosition at = GetImageRange().start;
    const ScriptRange range(at, ScriptPosition(at.paragraph, at.offset + 1));
    ClearSelection();
    SetCaretPosition(range.end);
    Invalidate(Invalidation::View());
    ImageDialog dialog(DialogParent(), this, range, run);
    if (dialog.ShowModal() == wxID_OK)
        m_editor->DoImageScale(range.start, dialog.GetScale());
}

void ScriptViewer::InsertImage()
{
    CollaborationLock lock(m_screenplay->session);
    if (!lock.MayProceed())
        return;
    VLFileDialog dialog(DialogParent(), _("Insert Image"), m_document != nullptr ? m_document->GetDirectory() : wxString(),
                        wxString(), _("Image documents|*.bmp;*.gif;*.jpg;*.jpeg;*.png|All files (*.*)|*.*"),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (ShowModalDialog(m_host, &dialog) != wxID_OK)
        return;
    InsertImageFile(dialog.GetPath());
}

void ScriptViewer::InsertImageFile(const wxString& path)
{
    if (m_document != nullptr)
        m_document->SetDirectory(wxFileName(path).GetPath());
    const wxString name = LoadImageQuietly(m_screenplay->GetImageFolder(), path);
    if (name.empty()) {
        ShowMessageBox(wxString::Format(_("Unable to add image '%s'."), path), _("Insert Image"), wxOK);
        return;
    }
    m_editor->DoInsertImage(name);
}
