// The find-next family, links and the replace hand-over of the script view.
#include "view/scriptviewer.h"

#include "commands/scripteditor.h"
#include "view/viewhost.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "model/pageinfo.h"
#include "model/titlepage.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "records/findspec.h"
#include "view/productiondialogs.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

void SetStatusText(ViewHost* main, const wxString& text)
{
    if (main != nullptr)
        main->SetNavigatorStatusText(text);
}

void ClearStatusText(ViewHost* main)
{
    if (main != nullptr)
        main->ClearNavigatorStatusText();
}

// The shared report of a search that found nothing; a search for text
// names the text, so that a mistyped one shows.
void ReportNotFound(ViewHost* main, const wxString& caption, const wxString& text = wxString())
{
    ClearStatusText(main);
    const wxString message =
        text.empty() ? _("Finished searching the document.")
                     : wxString::Format(_("Finished searching the document: \"%s\" was not found."), text);
    ShowMessageBox(message, caption, wxOK);
}

// The next paragraph around the script (after the last comes the first).
Paragraph* StepParagraph(Screenplay& screenplay, Paragraph* p, bool forward)
{
    if (forward)
        return p->GetNext() != nullptr ? p->GetNext() : screenplay.root;
    return p->GetPrevious() != nullptr ? p->GetPrevious() : screenplay.GetLastParagraph();
}

int32_t EffectiveIndent(const ScriptStyle& style, uint32_t bit, bool left)
{
    const ScriptStyle* base = style.GetBaseStyle();
    const ScriptStyle& source = style.IsSet(bit) || base == nullptr ? style : *base;
    return left ? source.leftindent : source.rightindent;
}

// A run of a paragraph and the offset at which it starts.
struct RunPlace {
    Paragraph* paragraph = nullptr;
    size_t index = 0;
    int32_t start = 0;
    bool operator==(const RunPlace& other) const = default;
};

RunPlace StepRun(Screenplay& screenplay, RunPlace place, bool forward)
{
    Paragraph* p = place.paragraph;
    if (forward) {
        place.start += p->GetLeaf(place.index)->GetLength();
        if (++place.index < p->GetLeafCount())
            return place;
        return {StepParagraph(screenplay, p, true), 0, 0};
    }
    if (place.index > 0) {
        --place.index;
        place.start -= p->GetLeaf(place.index)->GetLength();
        return place;
    }
    Paragraph* previous = StepParagraph(screenplay, p, false);
    const size_t count = previous->GetLeafCount();
    const size_t last = count > 0 ? count - 1 : 0;
    return {previous, last, previous->GetLength() - previous->GetLeaf(last)->GetLength()};
}

bool StartsHighlight(const RunPlace& place)
{
    const TextLeaf* run = place.paragraph->GetLeaf(place.index);
    if (run->format->bgcolor == *wxWHITE)
        return false;
    return place.index == 0 || place.paragraph->GetLeaf(place.index - 1)->format->bgcolor != run->format->bgcolor;
}

// The computed page that holds the paragraph, as the revision finder looks
// it up: the first laid-out page whose end paragraph is not above it.
const PageInfo* PageOfParagraph(Screenplay& screenplay, const Paragraph* p)
{
    const PageInfoArray& pages = screenplay.paginator->GetPages();
    for (size_t i = 0; i < pages.GetCount(); ++i) {
        const PageInfo& page = pages.Item(i);
        if (page.start.IsValid() && page.end.IsValid() && !page.end.IsBefore(page.start) &&
            page.end.paragraph->index >= p->index)
            return &page;
    }
    return pages.IsEmpty() ? nullptr : &pages.Item(pages.GetCount() - 1);
}

bool PageHolds(const PageInfo* page, const Paragraph* p)
{
    return page != nullptr && page->start.IsValid() && page->end.IsValid() &&
           page->start.paragraph->index <= p->index && p->index <= page->end.paragraph->index;
}

// Web and mail addresses are the only links handed to the desktop: any
// other scheme (file:, a program's own) could run or open something local.
bool IsLaunchableLink(const wxString& target)
{
    const wxString lower = target.Lower();
    for (const char* scheme : {"http://", "https://", "ftp://", "mailto:"}) {
        if (lower.StartsWith(scheme))
            return true;
    }
    return false;
}

}  // namespace

bool IsAdjustedLine(const Paragraph* p)
{
    const ScriptStyle* base = p->style->GetBaseStyle();
    if (base == nullptr)
        return false;
    return EffectiveIndent(p->style, kStyleLeftIndent, true) != base->leftindent ||
           EffectiveIndent(p->style, kStyleRightIndent, false) != base->rightindent;
}

ScriptPosition ScriptViewer::GetStartingPoint() const
{
    return m_edit->caret.IsValid() ? m_edit->caret : m_edit->selection.start;
}

void ScriptViewer::GoToFoundPlace(const ScriptPosition& position)
{
    SetCaretPosition(position);
    ScrollToCaret(0);
    UpdateCaret(false);
    Invalidate(Invalidation::View());
    SetFocus();
    ClearStatusText(m_host);
}

bool ScriptViewer::FindNext(const FindSpec& spec)
{
    FindSpec search = spec;
    search.text = StraightenQuotes(spec.text);
    if (search.text.empty())
        return false;
    const int32_t length = static_cast<int32_t>(search.text.length());
    const bool selection_valid = m_edit->selection.IsValid();
    ScriptPosition p = m_edit->caret;
    if (selection_valid) {
        if (search.forward) {
            p = m_edit->selection.end;
        } else {
            p = m_edit->selection.start;
            if (!p.Previous()) {
                Paragraph* last = m_screenplay->GetLastParagraph();
                p = ScriptPosition(last, last->GetLength());
            }
        }
    }
    if (!p.IsValid())
        return false;
    const wxString text = p.paragraph->GetText();
    const bool at_caret = search.forward && !selection_valid &&
                          CompareText(text.Mid(p.offset, length), search.text, search.match_case) == 0 &&
                          p.offset + length <= static_cast<int32_t>(text.length()) &&
                          (!search.whole_words || IsWholeWordAt(text, p.offset, length));
    if (!at_caret) {
        SetStatusText(m_host, _("Searching..."));
        if (!m_screenplay->Find(search, p)) {
            ReportNotFound(m_host, _("Not Found"), spec.text);
            return false;
        }
    }
    const ScriptRange match(p, ScriptPosition(p.paragraph, p.offset + length));
    if (match.start == m_edit->selection.start && match.end == m_edit->selection.end) {
        ReportNotFound(m_host, _("Not Found"), spec.text);
        return false;
    }
    SetSelectionRange(match);
    SetCaretPosition(match.start);
    ScrollToCaret(0);
    SetCaretPosition(ScriptPosition());
    UpdateCaret(false);
    Invalidate(Invalidation::View());
    ClearStatusText(m_host);
    return true;
}

void ScriptViewer::FindNextParagraph(bool forward, int kind)
{
    const ScriptPosition start = GetStartingPoint();
    if (!start.IsValid())
        return;
    ClearSelection();
    SetStatusText(m_host, _("Searching..."));
    Paragraph* p = start.paragraph;
    do {
        p = StepParagraph(*m_screenplay, p, forward);
        const bool passes = kind == kFindAdjustedLine ? IsAdjustedLine(p)
                            : kind == kFindBookmark   ? !p->Extras().bookmark.empty()
                                                      : p->has_note;
        if (passes) {
            GoToFoundPlace(ScriptPosition(p, 0));
            return;
        }
    } while (p != start.paragraph);
    ReportNotFound(m_host, kind == kFindAdjustedLine ? _("Adjusted Line Not Found")
                           : kind == kFindBookmark   ? _("Bookmark Not Found")
                                                     : _("Note Not Found"));
}

void ScriptViewer::FindNextAdjustedLine(bool forward)
{
    FindNextParagraph(forward, kFindAdjustedLine);
}

void ScriptViewer::FindNextBookmark(bool forward)
{
    FindNextParagraph(forward, kFindBookmark);
}

void ScriptViewer::FindNextNote(bool forward)
{
    FindNextParagraph(forward, kFindNote);
}

void ScriptViewer::FindNextHighlighting(bool forward)
{
    const ScriptPosition start = GetStartingPoint();
    if (!start.IsValid())
        return;
    const LeafIndex leaf = start.paragraph->GetLeafIndex(start.offset);
    const RunPlace first{start.paragraph, leaf.index, leaf.start};
    ClearSelection();
    RunPlace place = first;
    do {
        place = StepRun(*m_screenplay, place, forward);
        if (StartsHighlight(place)) {
            GoToFoundPlace(ScriptPosition(place.paragraph, place.start));
            return;
        }
    } while (!(place == first));
    ReportNotFound(m_host, _("Highlighting Not Found"));
}

bool ScriptViewer::TestRevisionRun(const RunPlaceRef& ref, const PageInfo*& page)
{
    Paragraph* p = ref.paragraph;
    if (!PageHolds(page, p))
        page = PageOfParagraph(*m_screenplay, p);
    if (page == nullptr)
        return false;
    const TextLeaf* run = p->GetLeaf(ref.index);
    const uint32_t level = run->format->revision;
    if (level != 0 && m_screenplay->layout.IsRevisionVisible(level, page->revision) &&
        (ref.index == 0 || p->GetLeaf(ref.index - 1)->format->revision != level)) {
        GoToFoundPlace(ScriptPosition(p, ref.start));
        return true;
    }
    for (const ParagraphMark& mark : p->Extras().marks) {
        if (m_screenplay->layout.IsRevisionVisible(mark.revision, page->revision) && mark.at >= ref.start &&
            mark.at < ref.start + run->GetLength()) {
            GoToFoundPlace(ScriptPosition(p, mark.at));
            return true;
        }
    }
    return false;
}

void ScriptViewer::FindNextRevision(bool forward)
{
    const ScriptPosition start = GetStartingPoint();
    if (!start.IsValid())
        return;
    const LeafIndex leaf = start.paragraph->GetLeafIndex(start.offset);
    const RunPlace first{start.paragraph, leaf.index, leaf.start};
    ClearSelection();
    const PageInfo* page = nullptr;
    RunPlace place = first;
    do {
        place = StepRun(*m_screenplay, place, forward);
        if (TestRevisionRun({place.paragraph, place.index, place.start}, page))
            return;
    } while (!(place == first));
    ReportNotFound(m_host, _("Revision Not Found"));
}

void ScriptViewer::FindNextError(bool forward)
{
    if (m_screenplay->title_page != nullptr && m_screenplay->title_page->IsOpen())
        return;
    ProductionDialogs* dialogs = GetProductionDialogs();
    if (dialogs == nullptr) {
        wxLogDebug("ScriptViewer::FindNextError(): no Find Errors window");
        return;
    }
    dialogs->FindNextError(*this, forward);
    Repaint();
}

bool ScriptViewer::GoToBookmark(const wxString& name)
{
    if (name.empty())
        return false;
    UnsetToolTip();
    if (Paragraph* p = FindParagraphByBookmark(name, m_screenplay->root)) {
        SetCaretPosition(ScriptPosition(p, 0));
        UpdateCaret(false);
        ScrollToCaret(0);
        return true;
    }
    ShowMessageBox(_("Bookmark not found."), _("Bookmark"), wxOK);
    return false;
}

void ScriptViewer::FollowLink()
{
    if (!m_editor->IsSelectionLink())
        return;
    const ScriptRange range = m_edit->selection.IsValid() ? m_edit->selection : ScriptRange(m_edit->caret);
    if (!range.IsValid())
        return;
    const wxString target = range.start.paragraph->GetLeafAt(range.start.offset)->format->link;
    UnsetToolTip();
    if (!IsUrl(target)) {
        GoToBookmark(target);
        return;
    }
    if (!IsLaunchableLink(target)) {
        ShowMessageBox(_("This link cannot be opened: only web and e-mail links are followed."), _("Link"), wxOK);
        return;
    }
    wxBusyCursor busy;
    if (m_linklauncher)
        m_linklauncher(target);
    else
        wxLaunchDefaultBrowser(target);
}

void ScriptViewer::Replace(const FindSpec& spec, const wxString& replacement, bool all)
{
    m_editor->DoReplace(spec, replacement, all);
}
