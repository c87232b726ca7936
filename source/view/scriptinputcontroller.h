// ScriptInputController: what the keyboard and the mouse do in one script
// view. Keys run the menu's shortcuts, move the caret, or type and edit
// through the screenplay's editing entries, ending the typing run where
// they must; accents are composed from a dead key. Presses are counted into
// single, double and triple clicks; a press and drag selects, scrolling at
// the view's edges; the wheel scrolls or zooms; the middle button holds;
// the pointer's place sets the cursor, the tooltip and the alternates
// buttons; a context click chooses its pop-up menu. The view owns it; it
// takes the toolkit's key, focus and mouse events itself and keeps the state of
// a key or a press between events and works on the view's caret, selection
// and scroll position.
#pragma once

#include "model/position.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>

class Paragraph;
class ScriptViewer;
struct ScriptIcon;
struct ViewHit;
class wxContextMenuEvent;
class wxFocusEvent;
class wxKeyEvent;
class wxMouseCaptureLostEvent;
class wxMouseEvent;

class ScriptInputController {
public:
    // Takes the view's key, focus and mouse events until destroyed.
    explicit ScriptInputController(ScriptViewer& view);
    ~ScriptInputController();
    ScriptInputController(const ScriptInputController&) = delete;
    ScriptInputController& operator=(const ScriptInputController&) = delete;

    // ---- the toolkit's key and focus events (scriptinputcontroller_keys.cpp)
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // Moves a caret followed only by spaces to the end of its paragraph.
    void SkipTrailingSpaces();
    // Offers the speaker before the last one on a new cue after dialogue;
    // true when the offer was shown.
    bool SuggestAlternateSpeaker(Paragraph* paragraph);
    // The element chooser: the caret's paragraph (inserting: a new one at
    // the caret) takes the chosen element. x, y: screen position, -1 leaves
    // the chooser's own.
    void ApplyElement(bool insert, int x, int y);
    // The accent a dead key left for the next letter; 0 for none.
    wxUniChar GetPendingAccent() const { return m_pendingaccent; }

    // ---- the toolkit's mouse events (scriptinputcontroller_mouse.cpp)
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMiddleDown(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

    // The cursor shape and tooltip for a client point; (-1, -1) is the
    // mouse position now.
    void UpdateCursor(int x, int y);
    // The context click at a client point: which pop-up menu opens.
    void HandleContextClick(int x, int y);
    void ExtendSelectionToPoint(const wxPoint& point);
    void ExtendSelectionByRange(const ScriptRange& range);
    // One tick of the drag-selection timer; first on the first tick.
    void DragTimerTick(bool first);
    // The tick with the mouse at a client point.
    void DragScrollAt(const wxPoint& mouse, bool first);
    // The hover over an alternates icon (point in unzoomed client units)
    // expands, re-aims or collapses it.
    void UpdateIconHover(ScriptIcon& icon, const wxPoint& point);

    int GetClickCount() const { return m_clickcount; }
    bool IsMouseSelecting() const { return m_mouseselecting; }
    bool IsWordSelecting() const { return m_wordselect; }
    bool IsMouseHold() const { return m_mousehold; }
    int GetDragSpeed() const { return m_dragspeed; }

private:
    // Binds (on) or unbinds the event handlers above to the view.
    void Listen(bool on);
    void DispatchKey(int key, int modifiers, wxKeyEvent& event);
    // Selects the name Tab took from the list when the caret still stands
    // at its end (see m_offered_cue).
    void SelectOfferedName(const Paragraph* cue, const wxString& name);
    bool RunMenuShortcut(int key, int modifiers);
    void DoBackspace(bool word);
    void DoDelete(bool word);
    bool JoinsOtherElement(bool backward) const;
    void DoTab();
    bool CompleteSceneTime();
    void DoEnter(int modifiers);
    void ReformatAfterEnter(Paragraph* paragraph);
    void DoEscape();
    // False when the key types nothing and goes on to the toolkit.
    bool DoTypedText(wxUniChar ch, int key, int modifiers);
    void UpdateSentenceStart(wxUniChar ch);
    void ReformatOnSpace();
    void CutToParagraphEnd();

    void SingleClick(wxMouseEvent& event, const wxPoint& point);
    bool PressOnAltButton(const ScriptPosition& position);
    bool PressOnMarginIcon(const ScriptPosition& position, const wxPoint& q, wxMouseEvent& event);
    void DoubleClick(const wxPoint& point);
    bool DoubleClickOnIcon(const ScriptPosition& position, const wxPoint& q);
    void TripleClick(const wxPoint& point);
    void ShiftClick(const ScriptPosition& position);
    void PlainClick(const ScriptPosition& position);
    // The icon of the kind beside the position's paragraph that holds q.
    ScriptIcon* IconAt(const ScriptPosition& position, int kind, const wxPoint& q);
    wxString HoverText(uint32_t page, const wxPoint& q, const ViewHit& hit, int& cursor, bool& over_icon);
    void HoverAltIcons(uint32_t page, const wxPoint& q);
    void CaptureOnce();
    void ReleaseOnce();
    // Ends a press: timer stopped, drags and selecting and hold dropped.
    void EndMouseState();

    ScriptViewer& m_view;
    wxUniChar m_pendingaccent = 0;
    // The key now down is a menu item's shortcut: its character event is
    // handed on to the menu as well.
    bool m_menukeydown = false;
    wxUniChar m_lasttypedchar = ' ';
    // The name that Tab took from the list offered on an empty cue, while
    // it is what the cue holds and no other key came since: the text typed
    // next replaces it, as a name offered and not typed. The paragraph is
    // only compared with the caret's, never followed.
    const Paragraph* m_offered_cue = nullptr;
    wxString m_offered_name;
    int m_clickcount = 0;
    int64_t m_lastclicktime = 0;
    wxPoint m_lastmotionpos{-1, -1};
    bool m_mousemoved = false;
    bool m_mousecaptured = false;
    bool m_mouseselecting = false;
    bool m_wordselect = false;
    bool m_mousehold = false;
    int m_dragspeed = 20;
};
