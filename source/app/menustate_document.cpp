// The Document and Production menus follow the current view: what the
// caret's paragraph carries (synopsis, note, bookmark, image), the title
// page, the selection's link, page and element numbering locks and the
// revision state. The six context items take their labels here.
#include "app/commandids.h"
#include "app/mainframe.h"
#include "foundation/colours.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "model/textleaf.h"
#include "model/titlepage.h"
#include "view/scriptviewer.h"

#include <wx/menu.h>

namespace {

// The slots of the context items in MenuReferences::context.
enum ContextSlot : size_t { kSynopsis, kNote, kLink, kBookmark, kPageNumbers, kSceneNumbers };

// The facts both menus read from the view.
struct ViewFacts {
    bool locked = false;
    bool title_page = false;
    bool script_showing = false;
    bool editable = false;
    ScriptPosition position;
    ScriptRange selection;
    bool selection_nonempty = false;
};

ViewFacts ReadFacts(const ScriptViewer* view)
{
    ViewFacts facts;
    if (view == nullptr)
        return facts;
    const Screenplay& screenplay = view->GetScreenplay();
    facts.locked = view->IsLockedForEditing();
    facts.title_page = screenplay.title_page != nullptr && screenplay.title_page->IsOpen();
    facts.script_showing = !facts.title_page;
    facts.editable = !facts.locked;
    facts.selection = view->GetSelectionRange();
    const ScriptRange& s = facts.selection;
    facts.selection_nonempty =
        s.start.IsValid() && s.end.IsValid() &&
        (s.start.paragraph->index < s.end.paragraph->index ||
         (s.start.paragraph == s.end.paragraph && s.start.offset < s.end.offset));
    facts.position = view->GetCaretPosition();
    if (!facts.position.IsValid() && s.start.IsValid() && s.start.paragraph == s.end.paragraph)
        facts.position = s.start;
    return facts;
}

}  // namespace

void MainFrame::SetContextLabel(size_t slot, bool second)
{
    const ContextItemTexts& texts = m_menus.context[slot];
    wxMenuBar* bar = GetMenuBar();
    wxMenuItem* item = bar != nullptr ? bar->FindItem(texts.id) : nullptr;
    if (item == nullptr)
        return;
    const wxString label = (second ? texts.second : texts.first) + texts.shortcut;
    if (item->GetItemLabel() != label)
        item->SetItemLabel(label);
}

void MainFrame::UpdateDocumentParagraphItems(const Screenplay& screenplay, const Paragraph& p)
{
    wxMenuBar& bar = *GetMenuBar();
    bar.Check(ID_INDEX_CARDS, false);
    SetContextLabel(kSynopsis, p.has_synopsis);
    bar.Enable(ID_SYNOPSIS_FIRST + 1, p.has_synopsis);
    bar.Check(ID_SYNOPSIS_LAST, screenplay.hide_synopsis);
    bool found = false;
    for (int index = 0; index < 8; ++index) {
        const bool equal = p.has_synopsis && !found && p.GetSynopsisColour() == GetSynopsisColour(index);
        bar.Enable(ID_SYNOPSIS_COLOUR_FIRST + index, p.has_synopsis);
        bar.Check(ID_SYNOPSIS_COLOUR_FIRST + index, equal);
        found = found || equal;
    }
    bar.Enable(ID_SYNOPSIS_COLOUR_LAST, p.has_synopsis);
    bar.Check(ID_SYNOPSIS_COLOUR_LAST, p.has_synopsis && !found);
    SetContextLabel(kNote, p.has_note);
    bar.Enable(ID_NOTE_FIRST + 1, p.has_note);
    bar.Check(ID_NOTE_LAST, screenplay.hide_notes);
    SetContextLabel(kBookmark, !p.bookmark.empty());
    bar.Enable(ID_BOOKMARK_FIRST + 1, !p.bookmark.empty());
    bar.Check(ID_BOOKMARK_LAST, screenplay.hide_bookmarks);
}

void MainFrame::UpdateDocumentMenu(const ScriptViewer* view)
{
    wxMenu* menu = m_menus.document;
    if (menu == nullptr)
        return;
    const ViewFacts facts = ReadFacts(view);
    EnableEveryItem(menu, view != nullptr && facts.editable);
    wxMenuBar& bar = *GetMenuBar();
    if (view == nullptr || facts.locked) {
        bar.Check(ID_TITLE_PAGE_FIRST, false);
        bar.Check(ID_INDEX_CARDS, false);
        return;
    }
    const Screenplay& screenplay = view->GetScreenplay();
    bar.Check(ID_TITLE_PAGE_FIRST, facts.title_page);
    for (int id = ID_TITLE_PAGE_FIRST + 1; id <= ID_TITLE_PAGE_LAST; ++id)
        bar.Enable(id, facts.title_page);
    const Paragraph* paragraph = facts.position.IsValid() ? facts.position.paragraph : nullptr;
    if (paragraph != nullptr)
        UpdateDocumentParagraphItems(screenplay, *paragraph);
    const bool link = facts.selection_nonempty && screenplay.IsSelectionLink();
    bar.Enable(ID_LINK_FIRST, facts.selection_nonempty);
    SetContextLabel(kLink, link);
    bar.Enable(ID_LINK_FIRST + 1, link);
    bar.Enable(ID_LINK_LAST, link);
    bar.Enable(ID_BOOKMARK_FIRST, facts.script_showing);
    bar.Enable(ID_INSERT_IMAGE, !facts.selection_nonempty);
    const TextLeaf* leaf =
        paragraph != nullptr ? paragraph->GetLeafAt(facts.position.offset) : nullptr;
    bar.Enable(ID_IMAGE_SIZE, leaf != nullptr && leaf->IsImage());
    if (!facts.script_showing) {
        for (const int id : {static_cast<int>(ID_HEADER_FOOTER),
                             static_cast<int>(ID_MORE_CONTINUED),
                             static_cast<int>(ID_CHANGE_CHARACTER_NAME),
                             static_cast<int>(ID_DIALOGUE_TUNER)})
            bar.Enable(id, false);
        if (m_menus.find_errors_item != nullptr)
            m_menus.find_errors_item->Enable(false);
        if (m_menus.reports_item != nullptr)
            m_menus.reports_item->Enable(false);
    }
    static const char* const kFields[] = {"Title",     "Subtitle", "Author",
                                          "Copyright", "Contact",  "Draft"};
    for (int n = 0; n < 6; ++n) {
        bar.Check(ID_TITLE_PAGE_FIRST + 1 + n,
                  facts.title_page && paragraph != nullptr && paragraph->bookmark == kFields[n]);
    }
}

void MainFrame::UpdateNumberingItems(const Screenplay& screenplay, const Paragraph* paragraph)
{
    wxMenuBar& bar = *GetMenuBar();
    const bool pages_locked = screenplay.pages_locked;
    bar.Check(ID_LOCK_PAGE_NUMBERS, pages_locked);
    SetContextLabel(kPageNumbers, pages_locked);
    bar.Enable(ID_UNLOCK_CURRENT_PAGE,
               pages_locked && paragraph != nullptr &&
                   (!paragraph->page_number.empty() || paragraph->page_break));
    // The style whose counter the paragraph's element follows.
    const ScriptStyle* style = paragraph != nullptr ? &paragraph->style
                               : screenplay.styles.empty() ? nullptr
                                                           : screenplay.styles[0];
    if (style != nullptr && !style->basestyle.empty())
        if (const ScriptStyle* base = screenplay.GetStyleByName(style->basestyle))
            style = base;
    const int32_t numbering = style != nullptr ? screenplay.GetNumberingIndex(style) : -1;
    const ScriptStyle* scenes = screenplay.styles.size() > 1 ? screenplay.styles[1] : nullptr;
    const bool scenes_locked = scenes != nullptr && scenes->number_locked;
    bar.Check(ID_LOCK_SCENE_NUMBERS, scenes_locked);
    bar.Enable(ID_LOCK_SCENE_NUMBERS, scenes != nullptr && scenes->numbering);
    SetContextLabel(kSceneNumbers, scenes_locked);
    const ScriptStyle* counted =
        numbering >= 0 && static_cast<size_t>(numbering) < screenplay.styles.size()
            ? screenplay.styles[static_cast<size_t>(numbering)]
            : nullptr;
    const bool counted_locked = counted != nullptr && counted->numbering && counted->number_locked;
    bar.Enable(ID_EDIT_SCENE_NUMBER, numbering == 1 && counted_locked);
    bar.Enable(ID_RENUMBER_SCENES, numbering == 1 && counted_locked);
    bar.Enable(ID_EDIT_ELEMENT_NUMBER, numbering != 1 && counted_locked);
    bar.Enable(ID_RENUMBER_ELEMENTS, numbering != 1 && counted_locked);
}

void MainFrame::UpdateProductionMenu(const ScriptViewer* view)
{
    wxMenu* menu = m_menus.production;
    if (menu == nullptr)
        return;
    const ViewFacts facts = ReadFacts(view);
    EnableEveryItem(menu, view != nullptr && facts.editable && facts.script_showing);
    wxMenuBar& bar = *GetMenuBar();
    if (view != nullptr && facts.locked && m_menus.reports_item != nullptr)
        m_menus.reports_item->Enable(true);
    if (view == nullptr || facts.locked || !facts.script_showing) {
        bar.Check(ID_LOCK_SCENE_NUMBERS, false);
        bar.Check(ID_LOCK_PAGE_NUMBERS, false);
        return;
    }
    const Screenplay& screenplay = view->GetScreenplay();
    UpdateNumberingItems(screenplay,
                         facts.position.IsValid() ? facts.position.paragraph : nullptr);
    const bool revising = screenplay.revision > 0;
    bar.Check(ID_REVISION_MODE, revising && screenplay.revision_mode);
    bar.Enable(ID_MARK_REVISION, revising && facts.selection_nonempty);
    bar.Enable(ID_UNMARK_REVISION, screenplay.has_revisions && facts.selection_nonempty);
    for (const int id : {static_cast<int>(ID_REVISION_NEXT), static_cast<int>(ID_REVISION_PREVIOUS),
                         static_cast<int>(ID_MODIFY_REVISIONS)})
        bar.Enable(id, screenplay.has_revisions);
}
