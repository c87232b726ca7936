// What the Format, Document, Production and Collaborate commands do and when
// they can run. Most are one call on the current view or its screenplay.
#include "app/collaborationcommands.h"
#include "app/commandids.h"
#include "app/commandregistry.h"
#include "app/mainframe.h"
#include "documents/documentnotebook.h"
#include "commands/scripteditor.h"
#include "formatting/highlightpicker.h"
#include "foundation/colours.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "model/textleaf.h"
#include "view/scriptviewer.h"

#include <wx/intl.h>

#include <utility>

namespace {

bool HasScreenplay(const CommandFacts& f) { return f.screenplay != nullptr; }
// The Document menu works on a view that takes edits.
bool CanChangeDocument(const CommandFacts& f) { return f.view != nullptr && !f.locked; }
// The Production menu works on the script itself, not the title page.
bool CanProduce(const CommandFacts& f) { return CanChangeDocument(f) && !f.title_page; }

const Paragraph* CaretParagraph(const CommandFacts& f)
{
    return f.position.IsValid() ? f.position.paragraph : nullptr;
}

// The paragraph the Format menu describes: the selection's first, else the
// caret's, else the first of the script.
ScriptPosition FormatPosition(const CommandFacts& f)
{
    ScriptPosition position;
    if (f.current != nullptr) {
        const ScriptRange selection = f.current->GetSelectionRange();
        position = selection.IsValid() && !selection.IsEmpty() ? selection.start
                                                               : f.current->GetCaretPosition();
    }
    if (!position.IsValid())
        position = ScriptPosition(f.screenplay->root, 0);
    return position;
}

// The element style the Format menu's paragraph follows: a paragraph's own
// style names it.
wxString FormatElement(const CommandFacts& f)
{
    ScriptPosition position = FormatPosition(f);
    const ScriptStyle* own = f.screenplay->GetParagraphStyleAt(position);
    return own->basestyle.empty() ? own->name : own->basestyle;
}

// What the Format menu's item of built-in element index shows: its own
// label while the screenplay keeps the built-in name (either name of style
// 0), else the writer's name as written, whose ampersand is shown rather
// than taken as the mnemonic mark.
wxString ElementItemName(const CommandFacts& f, int32_t index)
{
    static const char* const kLabels[] = {"U&nformatted Text", "&Scene Heading", "&Action",
                                          "&Character",        "&Parenthetical", "&Dialogue",
                                          "&Transition",       "S&hot"};
    const wxString builtin = wxGetTranslation(kLabels[index]);
    if (static_cast<size_t>(index) >= f.screenplay->styles.size())
        return builtin;
    wxString name = f.screenplay->styles[static_cast<size_t>(index)]->name;
    if (name == wxGetTranslation(ScriptStyle::GetBuiltinName(index)) ||
        (index == 0 && name == wxGetTranslation("Unformatted Text")))
        return builtin;
    name.Replace("&", "&&");
    return name;
}

bool ElementFlag(const CommandFacts& f, bool ScriptStyle::*flag)
{
    if (f.screenplay == nullptr)
        return false;
    const ScriptStyle* style = f.screenplay->GetStyleByName(FormatElement(f));
    return style != nullptr && style->*flag;
}

// Dual dialogue belongs to a character cue in a single column.
ScriptStyle EffectiveFormatStyle(const CommandFacts& f)
{
    ScriptPosition position = FormatPosition(f);
    return f.screenplay->ResolveStyle(*f.screenplay->GetParagraphStyleAt(position));
}

// The numbering counter the caret paragraph's element follows, and whether
// that counter's numbers are locked.
std::pair<int32_t, bool> CaretNumbering(const CommandFacts& f)
{
    const Screenplay& screenplay = *f.screenplay;
    const Paragraph* paragraph = CaretParagraph(f);
    const ScriptStyle* style = paragraph != nullptr       ? &paragraph->style.get()
                               : screenplay.styles.empty() ? nullptr
                                                           : screenplay.styles[0];
    if (style != nullptr && !style->basestyle.empty())
        if (const ScriptStyle* base = screenplay.GetStyleByName(style->basestyle))
            style = base;
    const int32_t numbering = style != nullptr ? screenplay.GetNumberingIndex(style) : -1;
    const ScriptStyle* counted =
        numbering >= 0 && static_cast<size_t>(numbering) < screenplay.styles.size()
            ? screenplay.styles[static_cast<size_t>(numbering)]
            : nullptr;
    return {numbering, counted != nullptr && counted->numbering && counted->number_locked};
}

const ScriptStyle* SceneStyle(const Screenplay& screenplay)
{
    return screenplay.styles.size() > 1 ? screenplay.styles[1] : nullptr;
}

// The synopsis colour of the caret paragraph as a colour item: 0 to 7, 8
// for a colour of the writer's own, -1 without a synopsis.
int SynopsisColourIndex(const CommandFacts& f)
{
    const Paragraph* p = CaretParagraph(f);
    if (p == nullptr || !p->has_synopsis)
        return -1;
    for (int index = 0; index < 8; ++index) {
        if (p->GetSynopsisColour() == GetSynopsisColour(index))
            return index;
    }
    return 8;
}

}  // namespace

CommandHandler MainFrame::OnView(void (*run)(ScriptViewer& view))
{
    return [this, run](wxCommandEvent&) {
        if (ScriptViewer* view = GetCommandView())
            run(*view);
    };
}

CommandHandler MainFrame::OnEditor(void (*run)(ScriptEditor& editor))
{
    return [this, run](wxCommandEvent&) {
        if (ScriptViewer* view = GetCommandView())
            run(view->GetEditor());
    };
}

void MainFrame::FollowContextTexts(CommandEntry& entry, size_t slot, CommandRule second)
{
    entry.needs_view = true;
    entry.text = [this, slot, second = std::move(second)](const CommandFacts& f) {
        const ContextItemTexts& texts = m_menus.context[slot];
        return (second(f) ? texts.second : texts.first) + texts.shortcut;
    };
}

CommandEntry& MainFrame::DefineWhen(const CommandRule& base, int id, CommandHandler handler,
                                   CommandRule enabled, CommandRule checked)
{
    return m_commands.Define(id, std::move(handler), AllOf(base, std::move(enabled)), std::move(checked));
}

void MainFrame::DefineFormatCommands()
{
    CommandRegistry& c = m_commands;
    for (int index = 0; index <= ID_ELEMENT_LAST - ID_ELEMENT_FIRST; ++index) {
        if (index >= 8) {
            c.Define(ID_ELEMENT_FIRST + index, Call(&MainFrame::OnElement), HasScreenplay);
            continue;
        }
        const CommandRule checked = [index](const CommandFacts& f) {
            return f.screenplay != nullptr && FormatElement(f) == ScriptStyle::GetBuiltinName(index);
        };
        c.Define(ID_ELEMENT_FIRST + index, Call(&MainFrame::OnElement), HasScreenplay, checked).name =
            [index](const CommandFacts& f) { return ElementItemName(f, index); };
    }
    DefineRange(ID_REFORMAT_FIRST, ID_REFORMAT_LAST, &MainFrame::OnReformat, HasScreenplay);
    c.Define(ID_APPLY_ELEMENT, Call(&MainFrame::OnApplyElement), HasScreenplay);
    c.Define(ID_INSERT_ELEMENT, Call(&MainFrame::OnApplyElement), HasScreenplay);
    DefineRange(ID_QUICK_REFORMAT, ID_CREATE_ELEMENT, &MainFrame::OnElementStyle, HasScreenplay);
    c.Define(ID_DELETE_ELEMENT, Call(&MainFrame::OnElementStyle),
             [](const CommandFacts& f) { return f.screenplay != nullptr && f.screenplay->styles.size() > 8; });
    // Each ticks when the text at the caret (both ends of the selection)
    // carries its format, as the context menu's items do.
    const auto carries = [](bool (ScriptEditor::*has)() const) {
        return [has](const CommandFacts& f) { return f.editor != nullptr && (f.editor->*has)(); };
    };
    c.Define(wxID_BOLD, OnEditor([](ScriptEditor& e) { e.DoSelectionBold(); }), HasScreenplay,
             carries(&ScriptEditor::IsSelectionBold));
    c.Define(wxID_ITALIC, OnEditor([](ScriptEditor& e) { e.DoSelectionItalic(); }), HasScreenplay,
             carries(&ScriptEditor::IsSelectionItalic));
    c.Define(wxID_UNDERLINE, OnEditor([](ScriptEditor& e) { e.DoSelectionUnderline(); }), HasScreenplay,
             carries(&ScriptEditor::IsSelectionUnderlined));
    c.Define(ID_STRIKETHROUGH, OnEditor([](ScriptEditor& e) { e.DoSelectionStrikethrough(); }),
             HasScreenplay, carries(&ScriptEditor::IsSelectionStrikethrough));
    const int alignments[] = {wxID_JUSTIFY_LEFT, wxID_JUSTIFY_CENTER, wxID_JUSTIFY_RIGHT,
                              wxID_JUSTIFY_FILL};
    for (int32_t align = 1; align <= 4; ++align) {
        c.Define(
            alignments[align - 1],
            [this, align](wxCommandEvent&) {
                if (ScriptViewer* view = GetCommandView())
                    view->GetEditor().DoAlignment(align);
            },
            HasScreenplay,
            [align](const CommandFacts& f) {
                return f.editor != nullptr && f.editor->IsSelectionAlignment(align);
            });
    }
    DefineHighlightCommands();
    c.Define(ID_FORMAT_FONT, OnView([](ScriptViewer& v) { v.ChooseFont(); }), HasScreenplay);
    c.Define(ID_FONT_COLOUR, OnView([](ScriptViewer& v) { v.ChooseFontColor(); }), HasScreenplay);
    c.Define(ID_UPPER_LOWER, OnView([](ScriptViewer& v) { v.ChangeCase(0); }), HasScreenplay);
    c.Define(ID_UPPER_LOWER_TITLE, OnView([](ScriptViewer& v) { v.ChangeCase(1); }), HasScreenplay);
    c.Define(ID_LINE_FIRST, OnView([](ScriptViewer& v) { v.AdjustLineLength(0); }), HasScreenplay,
             [](const CommandFacts& f) {
                 return f.screenplay != nullptr && IsAdjustedLine(FormatPosition(f).paragraph);
             });
    c.Define(ID_LINE_FIRST + 1, OnView([](ScriptViewer& v) { v.AdjustLineLength(-1); }), HasScreenplay);
    c.Define(ID_LINE_FIRST + 2, OnView([](ScriptViewer& v) { v.AdjustLineLength(1); }), HasScreenplay);
    c.Define(ID_LINE_LAST, OnView([](ScriptViewer& v) { v.AutoAdjustLines(); }), HasScreenplay);
    c.Define(
        ID_DUAL_DIALOGUE, OnView([](ScriptViewer& v) { v.DualDialogue(); }),
        [](const CommandFacts& f) {
            if (f.screenplay == nullptr)
                return false;
            const ScriptStyle effective = EffectiveFormatStyle(f);
            return effective.IsBuiltinType(3) && effective.column == 0;
        },
        [](const CommandFacts& f) { return f.screenplay != nullptr && EffectiveFormatStyle(f).dualdialogue; });
    c.Define(ID_KEEP_WITH_NEXT, OnEditor([](ScriptEditor& e) { e.DoKeepWithNext(); }), HasScreenplay,
             [](const CommandFacts& f) { return ElementFlag(f, &ScriptStyle::keepwithnext); });
    c.Define(ID_PAGE_BREAK_BEFORE, OnEditor([](ScriptEditor& e) { e.DoPageBreak(); }), HasScreenplay,
             [](const CommandFacts& f) { return ElementFlag(f, &ScriptStyle::pagebreakbefore); });
}

void MainFrame::DefineHighlightCommands()
{
    CommandRegistry& c = m_commands;
    c.Define(ID_HIGHLIGHT, OnEditor([](ScriptEditor& e) { e.DoSelectionHighlight(-1); }), HasScreenplay);
    c.Define(ID_HIGHLIGHT_NEXT, Call(&MainFrame::OnFindMark), HasScreenplay);
    c.Define(ID_HIGHLIGHT_PREVIOUS, Call(&MainFrame::OnFindMark), HasScreenplay);
    for (int colour = 0; colour < ID_HIGHLIGHT_COLOUR_LAST - ID_HIGHLIGHT_COLOUR_FIRST; ++colour) {
        c.Define(
            ID_HIGHLIGHT_COLOUR_FIRST + colour,
            [this, colour](wxCommandEvent&) {
                if (ScriptViewer* view = GetCommandView())
                    view->GetEditor().DoSelectionHighlight(colour);
            },
            HasScreenplay);
    }
    c.Define(ID_HIGHLIGHT_COLOUR_LAST, OnEditor([](ScriptEditor& e) {
                 wxColour colour;
                 if (PickHighlightColour(colour))
                     e.DoSelectionHighlight(colour);
             }),
             HasScreenplay);
    c.Define(ID_CONFIGURE_HIGHLIGHTING, OnView([](ScriptViewer& v) { v.ConfigureHighlighting(); }),
             HasScreenplay);
    c.Define(ID_ADJUSTED_NEXT, Call(&MainFrame::OnFindMark), HasScreenplay);
    c.Define(ID_ADJUSTED_PREVIOUS, Call(&MainFrame::OnFindMark), HasScreenplay);
}

void MainFrame::DefineDocumentCommands()
{
    CommandRegistry& c = m_commands;
    const auto doc = [this](auto&&... args) -> CommandEntry& { return DefineWhen(CanChangeDocument, args...); };
    const CommandRule script = [](const CommandFacts& f) { return !f.title_page; };
    doc(ID_TITLE_PAGE_FIRST, Call(&MainFrame::OnTitlePage), CommandRule(),
        [](const CommandFacts& f) { return CanChangeDocument(f) && f.title_page; });
    for (int n = 0; n < 6; ++n) {
        doc(ID_TITLE_PAGE_FIRST + 1 + n, Call(&MainFrame::OnTitlePage),
            [](const CommandFacts& f) { return f.title_page; },
            [n](const CommandFacts& f) {
                const Paragraph* p = CaretParagraph(f);
                return CanChangeDocument(f) && f.title_page && p != nullptr &&
                       p->Extras().bookmark == kTitlePageFields[n];
            });
    }
    doc(ID_INDEX_CARDS, Call(&MainFrame::OnIndexCards), CommandRule(),
        [](const CommandFacts& f) { return f.current != nullptr && f.current->IndexCardsShown(); });
    c.Define(ID_SHOW_SYNOPSIS_TEXT, Call(&MainFrame::OnIndexCards),
             [](const CommandFacts& f) { return CanChangeDocument(f) && f.current->IndexCardsShown(); });
    doc(ID_PAGE_LAYOUT, OnView([](ScriptViewer& v) { v.PageLayout(); }));
    doc(ID_HEADER_FOOTER, OnView([](ScriptViewer& v) { v.HeaderFooter(); }), script);
    doc(ID_MORE_CONTINUED, OnView([](ScriptViewer& v) { v.MoreContinued(); }), script);
    doc(ID_CHANGE_DOCUMENT_FONT, OnView([](ScriptViewer& v) { v.DocumentFont(); }));
    DefineMarkCommands();
    doc(ID_INSERT_IMAGE, OnView([](ScriptViewer& v) { v.InsertImage(); }),
        [](const CommandFacts& f) { return !f.selection_nonempty; });
    doc(ID_IMAGE_SIZE, OnView([](ScriptViewer& v) { v.ImageSize(); }), [](const CommandFacts& f) {
        const Paragraph* p = CaretParagraph(f);
        const TextLeaf* leaf = p != nullptr ? p->GetLeafAt(f.position.offset) : nullptr;
        return leaf != nullptr && leaf->IsImage();
    });
    doc(ID_LIST_DIALOG_FIRST, OnView([](ScriptViewer& v) { v.ListsDialog(ID_LIST_DIALOG_FIRST); }));
    doc(ID_LIST_DIALOG_FIRST + 1, OnView([](ScriptViewer& v) { v.ListsDialog(ID_LIST_DIALOG_FIRST + 1); }));
    doc(ID_LIST_DIALOG_LAST, OnView([](ScriptViewer& v) { v.ListsDialog(ID_LIST_DIALOG_LAST); }));
    doc(ID_CHANGE_CHARACTER_NAME,
        OnView([](ScriptViewer& v) { v.ChangeCharacterName(wxString(), wxString()); }), script);
    doc(ID_DIALOGUE_TUNER, OnView([](ScriptViewer& v) { v.DialogueTuner(); }), script);
    doc(ID_CHECK_SPELLING, OnView([](ScriptViewer& v) { v.SpellCheck(); }));
    for (int id = ID_LOOKUP_FIRST; id <= ID_LOOKUP_LAST; ++id)
        doc(id, Call(&MainFrame::OnOnlineLookup));
    doc(ID_COMPARE_TO_PREVIOUS, Call(&MainFrame::OnCompareDocuments));
    doc(ID_ERROR_NEXT, Call(&MainFrame::OnFindMark));
    doc(ID_ERROR_PREVIOUS, Call(&MainFrame::OnFindMark));
    doc(ID_TABLE_READ, [this](wxCommandEvent&) {
        if (ScriptViewer* view = GetCommandView()) {
            CloseTransientWindow();
            view->Narrate();
        }
    });
    c.Define(ID_REBUILD_CHARACTERS, Call(&MainFrame::OnRebuildList), HasView);
    c.Define(ID_REBUILD_LOCATIONS, Call(&MainFrame::OnRebuildList), HasView);
}

void MainFrame::DefineMarkCommands()
{
    const auto doc = [this](auto&&... args) -> CommandEntry& { return DefineWhen(CanChangeDocument, args...); };
    const auto caret_has = [](bool (*has)(const Paragraph&)) {
        return [has](const CommandFacts& f) {
            const Paragraph* p = CaretParagraph(f);
            return p != nullptr && has(*p);
        };
    };
    const CommandRule synopsis = caret_has([](const Paragraph& p) { return p.has_synopsis; });
    const CommandRule note = caret_has([](const Paragraph& p) { return p.has_note; });
    const CommandRule bookmark = caret_has([](const Paragraph& p) { return !p.Extras().bookmark.empty(); });
    const CommandRule link = [](const CommandFacts& f) {
        return f.selection_nonempty && f.editor->IsSelectionLink();
    };
    const auto flag = [](bool Screenplay::*member) {
        return [member](const CommandFacts& f) { return CanChangeDocument(f) && f.screenplay->*member; };
    };
    FollowContextTexts(
        doc(ID_SYNOPSIS_FIRST,
            OnView([](ScriptViewer& v) { v.EditSynopsis(wxDefaultCoord, wxDefaultCoord, wxString()); })),
        0, synopsis);
    doc(ID_SYNOPSIS_FIRST + 1, OnView([](ScriptViewer& v) { v.DeleteSynopsis(); }), synopsis);
    doc(ID_SYNOPSIS_LAST, Call(&MainFrame::OnViewFlag), CommandRule(), flag(&Screenplay::hide_synopsis));
    for (int index = 0; index <= ID_SYNOPSIS_COLOUR_LAST - ID_SYNOPSIS_COLOUR_FIRST; ++index) {
        doc(
            ID_SYNOPSIS_COLOUR_FIRST + index,
            [this, index](wxCommandEvent&) {
                if (ScriptViewer* view = GetCommandView())
                    view->SynopsisColor(index);
            },
            synopsis,
            [index](const CommandFacts& f) { return CanChangeDocument(f) && SynopsisColourIndex(f) == index; })
            .needs_view = true;
    }
    FollowContextTexts(doc(ID_NOTE_FIRST, OnView([](ScriptViewer& v) { v.EditNote(); })), 1, note);
    doc(ID_NOTE_FIRST + 1, OnView([](ScriptViewer& v) { v.DeleteNote(); }), note);
    doc(ID_NOTE_LAST, Call(&MainFrame::OnViewFlag), CommandRule(), flag(&Screenplay::hide_notes));
    doc(ID_NOTE_NEXT, Call(&MainFrame::OnFindMark));
    doc(ID_NOTE_PREVIOUS, Call(&MainFrame::OnFindMark));
    FollowContextTexts(doc(ID_LINK_FIRST, OnView([](ScriptViewer& v) { v.EditLink(); }),
                           [](const CommandFacts& f) { return f.selection_nonempty; }),
                       2, link);
    doc(ID_LINK_FIRST + 1, OnView([](ScriptViewer& v) { v.RemoveLink(); }), link);
    doc(ID_LINK_LAST, OnView([](ScriptViewer& v) { v.FollowLink(); }), link);
    FollowContextTexts(doc(ID_BOOKMARK_FIRST, OnView([](ScriptViewer& v) { v.EditBookmark(); }),
                           [](const CommandFacts& f) { return !f.title_page; }),
                       3, bookmark);
    doc(ID_BOOKMARK_FIRST + 1, OnView([](ScriptViewer& v) { v.DeleteBookmark(); }), bookmark);
    doc(ID_BOOKMARK_LAST, Call(&MainFrame::OnViewFlag), CommandRule(), flag(&Screenplay::hide_bookmarks));
    doc(ID_BOOKMARK_NEXT, Call(&MainFrame::OnFindMark));
    doc(ID_BOOKMARK_PREVIOUS, Call(&MainFrame::OnFindMark));
}

void MainFrame::DefineProductionCommands()
{
    const auto produce = [this](auto&&... args) -> CommandEntry& { return DefineWhen(CanProduce, args...); };
    produce(ID_PAGE_NUMBERING, OnView([](ScriptViewer& v) { v.PageNumbering(); }));
    const CommandRule pages_locked = [](const CommandFacts& f) { return CanProduce(f) && f.screenplay->pages_locked; };
    FollowContextTexts(
        produce(ID_LOCK_PAGE_NUMBERS, OnView([](ScriptViewer& v) { v.LockPageNumbers(); }), CommandRule(), pages_locked),
        4, pages_locked);
    produce(ID_UNLOCK_CURRENT_PAGE, OnView([](ScriptViewer& v) { v.UnlockPage(); }), [](const CommandFacts& f) {
        const Paragraph* p = CaretParagraph(f);
        return f.screenplay->pages_locked && p != nullptr && (!p->Extras().page_number.empty() || p->page_break);
    });
    produce(ID_EDIT_PAGE_NUMBER, OnView([](ScriptViewer& v) { v.EditPageNumber(); }));
    produce(ID_RENUMBER_PAGES, OnView([](ScriptViewer& v) { v.RenumberPages(); }));
    produce(ID_SCENE_NUMBERING, OnView([](ScriptViewer& v) { v.ElementNumbering(1); }));
    produce(ID_ELEMENT_NUMBERING, OnView([](ScriptViewer& v) { v.ElementNumbering(-1); }));
    const CommandRule scenes_locked = [](const CommandFacts& f) {
        const ScriptStyle* scenes = CanProduce(f) ? SceneStyle(*f.screenplay) : nullptr;
        return scenes != nullptr && scenes->number_locked;
    };
    FollowContextTexts(produce(
                           ID_LOCK_SCENE_NUMBERS, OnView([](ScriptViewer& v) { v.LockElementNumbers(1); }),
                           [](const CommandFacts& f) {
                               const ScriptStyle* scenes = SceneStyle(*f.screenplay);
                               return scenes != nullptr && scenes->numbering;
                           },
                           scenes_locked),
                       5, scenes_locked);
    produce(ID_ELEMENT_LOCKING, OnView([](ScriptViewer& v) { v.LockElementNumbers(-1); }));
    const auto counted = [](bool scenes) {
        return [scenes](const CommandFacts& f) {
            const auto [numbering, locked] = CaretNumbering(f);
            return (numbering == 1) == scenes && locked;
        };
    };
    produce(ID_EDIT_SCENE_NUMBER, OnView([](ScriptViewer& v) { v.EditElementNumber(1); }), counted(true));
    produce(ID_RENUMBER_SCENES, OnView([](ScriptViewer& v) { v.RenumberElements(1); }), counted(true));
    produce(ID_EDIT_ELEMENT_NUMBER, OnView([](ScriptViewer& v) { v.EditElementNumber(-1); }), counted(false));
    produce(ID_RENUMBER_ELEMENTS, OnView([](ScriptViewer& v) { v.RenumberElements(-1); }), counted(false));
    DefineRevisionCommands();
    produce(ID_OMIT_SCENE, OnView([](ScriptViewer& v) { v.OmitScene(); }));
    produce(ID_SCENE_VERSIONS, OnView([](ScriptViewer& v) { v.SceneVersions(); }));
    produce(ID_ALTERNATE_FIRST, OnView([](ScriptViewer& v) { v.AddAlt(); }));
    produce(ID_ALTERNATE_FIRST + 1, OnView([](ScriptViewer& v) { v.DeleteAlt(); }));
    produce(ID_ALTERNATE_FIRST + 2, OnView([](ScriptViewer& v) { v.NextPrevAlt(true); }));
    produce(ID_ALTERNATE_FIRST + 3, OnView([](ScriptViewer& v) { v.NextPrevAlt(false); }));
    produce(ID_ALTERNATE_FIRST + 4, OnView([](ScriptViewer& v) { v.ShowAlts(); }));
    produce(ID_ALTERNATE_FIRST + 5, OnView([](ScriptViewer& v) { v.SeparateAlts(); }));
    produce(ID_ALTERNATE_LAST, OnView([](ScriptViewer& v) { v.EditAlts(); }));
    produce(ID_TAGGING_WINDOW, OnView([](ScriptViewer& v) { v.Tagging(); }));
    // Reports only read the script, so a locked view has them too.
    DefineRange(ID_REPORT_FIRST, ID_REPORT_LAST, &MainFrame::OnReport, HasView);
    DefineCollaborationCommands();
}

void MainFrame::DefineCollaborationCommands()
{
    CommandRegistry& c = m_commands;
    const CommandRule shared = [](const CommandFacts& f) { return IsCollaborating(f.current); };
    const CommandRule may_start = [](const CommandFacts& f) { return f.view != nullptr && !IsCollaborating(f.view); };
    c.Define(ID_COLLABORATION_FIRST, [this](wxCommandEvent&) {
        if (ScriptViewer* view = GetScriptViewer())
            StartCollaboration(*view, this, m_panes.GetNotebook());
    }, may_start);
    c.Define(ID_COLLABORATION_FIRST + 1, [this](wxCommandEvent&) {
        if (DocumentNotebook* notebook = m_panes.GetNotebook())
            JoinCollaboration(*notebook, this);
    });
    c.Define(ID_COLLABORATION_FIRST + 2, OnView([](ScriptViewer& v) { CollaborationStatus(v); }), shared);
    c.Define(ID_COLLABORATION_FIRST + 3, OnView([](ScriptViewer& v) { v.LeaveCollaboration(); }), shared);
    c.Define(ID_COLLABORATION_FIRST + 4, OnView([](ScriptViewer& v) { CollaborationResync(v); }), shared);
    const CommandRule has_chat = [](const CommandFacts& f) { return FindCollaborationChat(f.current) != nullptr; };
    c.Define(ID_COLLABORATION_FIRST + 5, OnView([](ScriptViewer& v) { ToggleCollaborationChat(v); }), has_chat,
             [](const CommandFacts& f) { return IsCollaborationChatShown(f.current); });
    c.Define(ID_COLLABORATION_FIRST + 6, OnView([](ScriptViewer& v) { ClearCollaborationChat(v); }), has_chat);
    c.Define(ID_COLLABORATION_FIRST + 7, OnView([](ScriptViewer& v) { CopyCollaborationChat(v); }), has_chat);
    c.Define(ID_COLLABORATION_LAST, OnView([](ScriptViewer& v) { SaveCollaborationChat(v); }), has_chat);
}

void MainFrame::DefineRevisionCommands()
{
    const auto produce = [this](auto&&... args) -> CommandEntry& { return DefineWhen(CanProduce, args...); };
    const CommandRule has_revisions = [](const CommandFacts& f) { return f.screenplay->has_revisions; };
    produce(ID_REVISIONS, OnView([](ScriptViewer& v) { v.Revisions(); }));
    produce(ID_REVISION_MODE, OnView([](ScriptViewer& v) { v.RevisionMode(); }), CommandRule(), [](const CommandFacts& f) {
        return CanProduce(f) && f.screenplay->revision > 0 && f.screenplay->revision_mode;
    });
    produce(ID_MODIFY_REVISIONS, OnView([](ScriptViewer& v) { v.ModifyRevisions(); }), has_revisions);
    produce(ID_MARK_REVISION, Call(&MainFrame::OnMarkRevision),
            [](const CommandFacts& f) { return f.screenplay->revision > 0 && f.selection_nonempty; });
    produce(ID_UNMARK_REVISION, Call(&MainFrame::OnMarkRevision),
            [](const CommandFacts& f) { return f.screenplay->has_revisions && f.selection_nonempty; });
    produce(ID_REVISION_NEXT, Call(&MainFrame::OnFindMark), has_revisions);
    produce(ID_REVISION_PREVIOUS, Call(&MainFrame::OnFindMark), has_revisions);
    produce(ID_APAGE_REVISION, OnView([](ScriptViewer& v) { v.APageRevision(); }));
}
