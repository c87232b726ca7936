// ScriptEditor: the editing entry points of one screenplay. It is made for
// the Screenplay it edits, owns that screenplay's undo history (the command
// processor) and holds the open typing run; every change a writer makes
// goes through it as a command. The owner of the screenplay makes the editor
// after it and destroys it first. It is never copied.
//
// The editor keeps the model's view of the history up to date (whether the
// document is modified since the save point, the change count) and follows
// what the screenplay announces: a save point clears nothing but marks the
// history saved, and a document body read anew clears the history.
#pragma once

#include "foundation/publisher.h"
#include "model/layoutsettings.h"
#include "model/position.h"
#include "model/textleaf.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class Paragraph;
class Screenplay;
class ScriptCommandProcessor;
class ScriptStyle;
class TypingTextCommand;
class VLXmlDataObject;
class wxDataObjectComposite;
class wxMenu;
class wxTextDataObject;
struct FindSpec;
struct HighlightRule;
struct NumberingInfo;

class ScriptEditor {
public:
    // Starts an empty history for the screenplay and becomes its editor
    // (Of finds it) until it is destroyed.
    explicit ScriptEditor(Screenplay& script);
    // Closes nothing: an open typing run is forgotten with the history.
    ~ScriptEditor();
    ScriptEditor(const ScriptEditor&) = delete;
    ScriptEditor& operator=(const ScriptEditor&) = delete;

    // The editor alive for the screenplay (the newest, should there be
    // two), or null when none edits it. Commands built on a screenplay
    // reach the history that runs them through it.
    static ScriptEditor* Of(const Screenplay& script);

    Screenplay& Script() const { return m_script; }
    // The undo history of the screenplay.
    ScriptCommandProcessor& Processor() const { return *m_processor; }
    // The undo history keeps the Undo and Redo labels of the menu (the
    // window's Edit menu) up to date from now on; null leaves it without.
    void AttachEditMenu(wxMenu* edit);
    // Brings the model's view of the history (modified since the save
    // point, change count) up to date; the history calls it after each
    // change of its own.
    void NoteHistoryChanged();

    // ---- Undo history and the Edit menu's state
    // (scripteditor.cpp).
    // Undo and Redo of the Edit menu; nothing while the collaboration
    // session is busy or there is nothing to undo (redo).
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // The clipboard offers script clippings or plain text (CanPasteText:
    // plain text); false while it is held open elsewhere.
    bool CanPaste() const;
    bool CanPasteText() const;
    // Asks, then deletes every command of the history.
    void ClearUndoHistory();

    // ---- Typing runs, Enter and Tab, deletion (typing*.cpp,
    // deletecommands.cpp).
    // Closes the open typing run, writing what it typed into its command.
    void EndTyping(bool keep_autocomplete, bool keep_style);
    // Forgets the open typing run without closing it: its command is about
    // to be deleted with the history.
    void ForgetTypingRun();
    // Edit > Delete, and Delete or Backspace on a selection: removes the
    // view's selection as one command.
    void DoDeleteSelection();
    // Types the text at the caret or over the view's selection. With
    // deferred the caller takes over the display: only the pages of the
    // insertion point are marked for layout.
    void DoTyping(const wxString& text, bool deferred);
    // Backspace (backward) or Delete with no selection: removes a character
    // within a deletion run, or joins two paragraphs at a boundary.
    void DoTypingDelete(bool backward);
    // Submits the command of a new typing run over the range; false when
    // the history refused it.
    bool OpenTypingRun(const ScriptRange& range, bool deleting);
    // True when another writer of the session is typing in a paragraph at
    // either end of the range: the key is refused, and the session shows
    // the writer who holds it.
    bool RefusedByTypingLock(const ScriptRange& range);
    // Writes what the open run typed (up to end) and deleted into its
    // command.
    void CloseTypingRun(const ScriptPosition& end);
    // Enter: a new paragraph at the caret, or in place of the selection.
    // outline_from: the paragraph whose outline level the new one takes
    // (the navigator's current row), or null.
    void DoTypingParagraph(const Paragraph* outline_from = nullptr);
    // Tab's element flow, the element menu and chooser: gives the caret's
    // paragraph the element, or a new paragraph made before, inside or
    // after it as the caret stands (before: always before it). A new
    // paragraph takes the outline level of outline_from when it is given.
    void DoTypingElementByName(const wxString& name, bool before, const Paragraph* outline_from = nullptr);
    // The same with the element named by a style index; nothing for an
    // index past the styles.
    void DoTypingElement(int32_t index, bool before, const Paragraph* outline_from = nullptr);
    // With "Autocomplete" on, adds the character name or location of a
    // Character or Scene Heading paragraph (never a transition's text).
    void LearnNameOf(Paragraph* paragraph);
    // Removes the character before (backward) or at c inside a deletion
    // run, moving c; 0, or the failure code 1 to 4.
    int RemoveTypedCharacter(ScriptPosition& c, bool backward, bool& line_feed);

    // ---- Cut, copy, paste, drag and drop (clipboard*.cpp,
    // paste*.cpp, dragdrop*.cpp).
    // Copy the view's selection (Copy, Copy as Fountain: the Fountain text
    // alone) or the given scenes of the index cards or the navigator to the
    // clipboard. An invalid or empty selection or range does nothing.
    void DoCopy();
    void DoCopyFountain();
    void DoIndexCardsCopy(const ScriptRange& range);
    void DoNavigatorCopy(const ScriptRange& range);
    // Copy as above, then remove the copied text (whole words with one
    // following blank, by the view's selection rule) as one "Cut" step.
    void DoCut();
    void DoIndexCardsCut(const ScriptRange& range);
    void DoNavigatorCut(const ScriptRange& range);
    // Paste the clipboard over the view's selection (or at the caret):
    // script clippings first, else text as lines (Paste, Paste
    // Unformatted: text only) or as Fountain. The index cards and the
    // navigator paste their own format, else text, at the position.
    void DoPaste();
    void DoPasteFountain();
    void DoPasteUnformatted();
    void DoIndexCardsPaste(const ScriptPosition& position);
    void DoNavigatorPaste(const ScriptPosition& position);
    // Replaces the range with text edited in the Fountain editor.
    void DoEditFountain(const ScriptRange& range, const wxString& fountain, bool select_result);
    // Drags the view's selection (whole words with one following blank);
    // when it ends as a move into another view, removes the text here.
    void DoDragSelection();
    // A drop on the script view: script text (the program's drag format)
    // or text. Inside the dragged selection it only moves the caret.
    void DoDragDrop(const wxDataObjectComposite& composite, int drag_result, const ScriptPosition& position,
                    const VLXmlDataObject* xml, const wxTextDataObject* text);
    // Drops of the navigator's and the index cards' own drags; anything
    // else dropped there does nothing. The navigator passes the scenes of
    // its selected rows when the drop ends its own drag, else null.
    void DoNavigatorDragDrop(const wxDataObjectComposite& composite, int drag_result,
                             const ScriptPosition& position, const VLXmlDataObject* xml, int outline_level,
                             const ScriptRange* selected);
    void DoIndexCardsDragDrop(const wxDataObjectComposite& composite, int drag_result,
                              const ScriptPosition& position, const VLXmlDataObject* xml);
    // Drags the note the view names; a drop moves (or copies) it to a
    // paragraph of the same script that has none.
    void DoNoteDrag();
    void DoNoteDragDrop(Paragraph* source, Paragraph* target, int drag_result);

    // ---- Element styles and case (stylecommands.cpp,
    // casecommands.cpp). Each builder returns whether it made a
    // command and the history kept it.
    // The current range is the view's selection, else the caret.
    // Alignment of the current range: 1 left, 2 centre, 3 right, 4 justify.
    bool DoAlignment(int32_t align);
    // Keep with next of the current range, switched to the opposite of the
    // first paragraph's own value.
    bool DoKeepWithNext();
    // Collapses the current range to its start (the caret goes there) and
    // switches that paragraph's own page break before.
    bool DoPageBreak();
    // Moves the current range to the style of that index (nothing for an
    // index outside the style list) or of that name.
    bool DoScriptStyle(int32_t index);
    bool DoScriptStyleByName(const wxString& name);
    // Changes the case of the view's selection inside one paragraph:
    // force_upper upper-cases; else cycle goes lower, upper, title, lower
    // and without it upper and lower alternate.
    bool DoSelectionCase(bool cycle, bool force_upper);
    // Upper-cases the letter at the position when it is lower case.
    bool DoAutoCapitalize(const ScriptPosition& position);

    // ---- Revisions, page numbering and locked pages
    // (revisioncommands.cpp, pagenumbercommands.cpp).
    // Marks (at the current level) or unmarks the view's selection; nothing
    // without a forward, non-empty selection, and Mark nothing at level 0.
    void DoMarkRevision();
    void DoUnmarkRevision();
    // Turns revision level `from` into `to` in the runs, marks and
    // locked-page entries of the whole script (from 0: the runs of every
    // revised level). The flag is not used.
    void DoModifyRevisions(int from, int to, int flag);
    // Records the 1-based page as an inserted page of the level, when its
    // number is no plain number.
    void DoAPageRevision(int page, int level);
    void DoRevisionLevel(int level, bool mode);
    // Nothing when the mode is already so.
    void DoRevisionMode(bool on);
    // The number text of the first page and the labelling of added pages.
    void DoPageNumbering(const wxString& start, int mode);
    // Locks the page numbers; with relock also when they are locked.
    void DoLockPages(bool relock);
    // Nothing when the pages are not locked.
    void DoUnlockPages();
    // Single pages, 1-based: a new number text for one page; numbers from
    // the first page given to the last (only while pages are locked); the
    // locking of one page removed.
    void DoEditPageNumber(int page, const wxString& number);
    void DoRenumberPages(int first_page, const wxString& number);
    void DoUnlockCurrentPage(int page);

    // ---- Character formats, line length and dual dialogue, style
    // definitions and highlighting, tags (formatcommands.cpp,
    // linecommands.cpp, styledefcommands.cpp,
    // tagcommands.cpp).
    // Character formats of the current range (the selection, else the
    // caret). A sample carries only the attributes its set-mask marks;
    // selector and flag choose the effect bit (4 and 0: strikethrough).
    // With nothing selected no text changes: the sample goes into the
    // pending typing format. The toggles are decided from the range's ends.
    void DoSelectionStyle(const ScriptStyle& sample, const wxString& name, int selector, int flag);
    void DoSelectionBold();
    void DoSelectionItalic();
    void DoSelectionUnderline();
    void DoSelectionStrikethrough();
    // Index 0 to 7: a highlight colour; -1: the last highlight colour, or
    // none on highlighted text.
    void DoSelectionHighlight(int index);
    // A colour the caller picked (PickHighlightColour), which becomes the
    // last highlight colour.
    void DoSelectionHighlight(const wxColour& colour);
    void DoSelectionLink(const wxString& target);
    void DoRemoveLink();
    void DoSelectionTag(const wxString& label, const wxString& category);
    void DoSelectionUntag();
    // Whether the formats at both ends of the current range agree with the
    // sample in the attribute (one set-mask bit; for effects, the effect
    // bits selected by the two masks). False for an invalid range.
    bool SelectionHasFormat(const ScriptStyle& sample, uint32_t attribute, uint32_t effects_low,
                            uint32_t effects_high) const;
    bool IsSelectionBold() const;
    bool IsSelectionItalic() const;
    bool IsSelectionUnderlined() const;
    bool IsSelectionStrikethrough() const;
    bool IsSelectionLink() const;
    bool IsSelectionHighlighted() const;
    // Every paragraph of the current range has the alignment in its
    // effective element style (an empty last paragraph does not count).
    bool IsSelectionAlignment(int32_t align) const;
    // Breakdown tagging over the whole script, from the tagging window:
    // every occurrence of the names (all_occurrences false: in the first
    // paragraph of each scene that names them) gets the category's tag;
    // every tag of a category goes; a label of a category is renamed.
    void DoTagAll(const wxArrayString& names, const wxString& category, const wxString& name,
                  bool all_occurrences);
    void DoUntagAll(const wxString& category, const wxString& name);
    void DoRetag(const wxString& old_label, const wxString& new_label, const wxString& category);
    // Own left and right indents for the paragraphs of the current range,
    // in tenths of a millimetre; the right indent is kept between minus the
    // right margin and what leaves 25 of line.
    void DoAdjustIndentation(int32_t left_indent, int32_t right_indent);
    // Widens paragraphs of the current range (an empty one: the whole
    // script) of the element (empty: any) by up to extension where their
    // short last line then fits on the line above.
    void DoAutoAdjustLines(int32_t extension, const wxString& element_name);
    // Switches dual dialogue of the cue, and off for the next cue after
    // its speech; nothing for a cue outside the chain or in a column.
    void DoDualDialogue(Paragraph* cue);
    // Undoable changes of element style definitions: replaces the style at
    // the index (menu name "Modify Element Style" when name is empty);
    // removes a writer's own element (never a built-in one); replaces the
    // highlighting rules. True when the command was stored; an index
    // outside the styles submits nothing.
    bool DoModifyStyle(int32_t style_index, const ScriptStyle& style, const wxString& name);
    bool DoDeleteStyle(int32_t style_index);
    bool DoConfigureHighlighting(const std::vector<HighlightRule>& rules);

    // ---- Layout settings and element numbering
    // (layoutcommands.cpp, numberingcommands.cpp).
    // Undoable changes of the page layout, the header and footer and the
    // MORE and CONT'D settings; each lays the document out again. True when
    // the command was stored.
    bool DoPageLayout(const PageLayoutSettings& settings);
    bool DoHeaderFooter(const HeaderFooterSettings& settings);
    bool DoMoreContinued(const MoreContinuedSettings& settings);
    // Undoable element numbering: new numbering rules for the listed
    // styles (the command named as given); locking, relocking, unlocking
    // and renumbering an element's stored numbers (nothing is submitted for
    // an index outside the styles, for a lock of a locked element without
    // relock, or for an unlock or renumbering of an unlocked element); the
    // stored number of one paragraph (empty removes it). True when the
    // command was stored.
    bool DoElementNumbering(const std::vector<NumberingInfo>& infos, const wxString& name);
    bool DoLockElement(int32_t style_index, bool relock);
    bool DoUnlockElement(int32_t style_index);
    bool DoRenumberElements(int32_t style_index, Paragraph* start, const wxString& start_text);
    bool DoEditElementNumber(Paragraph* paragraph, const wxString& number);

    // ---- Replace, character names, spelling (replacecommands.cpp,
    // spellingcommands.cpp).
    // Replaces the next occurrence of the FindSpec's text from the selection
    // start (or the caret), or with replace_all every occurrence once round
    // the script, as one undoable step. An empty find text is refused:
    // false, nothing submitted and nothing reported.
    bool DoReplace(const FindSpec& spec, const wxString& replacement, bool replace_all);
    // Renames a character in its cues and mentions and in the character
    // list, as one undoable step.
    bool DoChangeCharacterName(const wxString& old_name, const wxString& new_name);
    // Replaces a misspelt word (a range inside one paragraph) by the
    // correction; the caret goes to caret_after when that is valid, else
    // after the new word.
    bool DoSpellingChange(const ScriptRange& word, const wxString& replacement,
                          const ScriptPosition& caret_after);
    // Records the changes the spelling dialog has made (the ranges as they
    // were, the new words and the removed runs, in step) as one step. With
    // no change the caret goes to the selection start and the selection is
    // cleared; nothing is submitted.
    bool DoCheckSpelling(const std::vector<ScriptRange>& ranges, const wxArrayString& replacements,
                         const std::vector<TextLeaves>& removed_runs);
    // The context menu's suggestion: corrects the recorded misspelling
    // that holds the caret (or the selection start). False when none does.
    bool DoSpellingSuggestion(const wxString& suggestion);
    // Typing calls this after inserting text with the caret after it: when
    // the typed text ends a misspelt word, the word is corrected as an undo
    // step of its own (the typing run is closed first) and the caret moves
    // with the correction. True when it corrected the word.
    bool AutocorrectTyping(const wxString& typed, ScriptPosition& caret);

    // ---- Notes, title page, images, card text and folders
    // (notecommands.cpp, titlepagecommands.cpp,
    // imagecommands.cpp, foldercommands.cpp).
    // Notes, synopses and bookmarks of one paragraph of the shown chain
    // (a null or foreign paragraph makes nothing). The synopsis colour
    // applied is the one the paragraph holds when the builder runs; Undo
    // of "Add Synopsis" gives it the colour of a new synopsis, Undo of
    // "Edit Synopsis" the colour passed. Each returns whether the history
    // kept a command.
    bool DoCreateNote(Paragraph* p, const wxString& text);
    bool DoEditNote(Paragraph* p, const wxString& text);
    bool DoDeleteNote(Paragraph* p);
    bool DoCreateSynopsis(Paragraph* p, const wxString& text);
    bool DoEditSynopsis(Paragraph* p, const wxString& text, const wxColour& restore_colour);
    bool DoDeleteSynopsis(Paragraph* p);
    bool DoSynopsisColor(Paragraph* p, const wxColour& colour);
    bool DoBookmark(Paragraph* p, const wxString& text);
    bool DoDeleteBookmark(Paragraph* p);

    // Opens or closes the title page; closing right after an unedited open
    // undoes the open instead.
    void DoTitlePage(bool open);
    // Gives a title-page paragraph a field's bookmark name, taking it from
    // the paragraph that held it. False when nothing was stored.
    bool DoTitlePageBookmark(Paragraph* paragraph, const wxString& name);
    // Puts the cached image of that plain file name in at the start of a
    // non-empty selection, else at the caret, scaled down to fit column and
    // page; the selected text stays. False when nothing was stored.
    bool DoInsertImage(const wxString& name);
    // Sets the scale (1.0: natural size) of the image run at the position.
    bool DoImageScale(const ScriptPosition& position, double scale);
    // Replaces the whole text of the paragraph by one plain run.
    bool DoEditParagraph(Paragraph* paragraph, const wxString& text);
    // Lifts everything inside the folder that starts the range one level;
    // nothing for a range whose start is not before its end.
    bool DoFlattenFolder(const ScriptRange& range);

    // ---- Scene omission, versions, alternates
    // (versioncommands.cpp, alternatecommands.cpp).
    // Each returns whether a command was stored.
    // Replaces the paragraphs of the range, whole, by an omitted-scene
    // placeholder; nothing for a range whose end does not follow its start.
    bool DoOmitScene(const ScriptRange& range);
    // Nothing unless the paragraph is a Scene Heading holding a scene.
    bool DoUnomitScene(Paragraph* placeholder);
    // A copy of the heading's scene joins its versions; nothing unless the
    // paragraph is a Scene Heading.
    bool DoAddSceneVersion(Paragraph* heading, const wxString& label);
    // The following refuse an index that names no version.
    bool DoRevertSceneVersion(Paragraph* heading, size_t index);
    bool DoEditSceneVersionLabel(Paragraph* heading, size_t index, const wxString& label);
    bool DoDeleteSceneVersion(Paragraph* heading, size_t index);
    // Alternates of a paragraph. Delete refuses a paragraph without any;
    // Separate refuses one that has some (they would be lost).
    bool DoAddAlt(Paragraph* paragraph);
    bool DoDeleteAlt(Paragraph* paragraph);
    bool DoNextPrevAlt(Paragraph* paragraph, bool next);
    bool DoShowAlts(Paragraph* paragraph);
    bool DoSeparateAlts(Paragraph* paragraph);
    // Takes the holders; refused (and the holders deleted) for a shown
    // number past the list.
    bool DoEditAlts(Paragraph* paragraph, std::vector<Paragraph*> alts, int32_t current_alt);

    // The open typing run. The run's pending typing style is the
    // screenplay's `typing_format`.
    TypingTextCommand* m_typing_command = nullptr;  // owned by the history
    ScriptPosition m_typing_start;
    // Where the run's typed text ends: the run goes on only while the caret
    // stands there.
    ScriptPosition m_typing_end;
    TextLeaves m_typing_copy;      // the caret paragraph's runs when the run opened
    int32_t m_typing_deleted = 0;  // characters the run removed
    // In a shared session typed text leaves while the writer types on: the
    // run is closed (and so sent) at every word's end and once it has been
    // open this long, and the next key opens a new one.
    static constexpr int64_t kSharedRunMs = 1000;
    int64_t m_typing_opened_ms = 0;  // local time of the open run's first key
    // Where a run closed that way ended: a run that opens there goes on with
    // it, and the others are not told again that the writer types.
    ScriptPosition m_typing_sent_end;

private:
    // Closes the open run in a shared session when it is due to leave.
    void SendSharedRun(bool word_ended);
    // Gives the selection the background colour, then drops the selection.
    void HighlightSelection(const wxColour& colour);

    Screenplay& m_script;
    std::unique_ptr<ScriptCommandProcessor> m_processor;
    Subscription m_following;
};
