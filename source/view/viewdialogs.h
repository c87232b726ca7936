// The format dialogs that the view's commands run. The dialogs live above
// the view (with the formatting windows); the program registers the real
// ones at start-up and tests register fakes. Until something is
// registered, every dialog counts as cancelled (CancelledViewDialogs).
#pragma once

#include "foundation/notbuiltnotice.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>

class Paragraph;
class Screenplay;
class ScriptEditor;
class ScriptStyle;
class ScriptViewer;
class wxWindow;
struct PageLayoutSettings;
struct ScriptRange;

// What the script view asks of its tagging window, which lives above the
// view: follow the caret and selection, and rebuild the list of tagged
// items after a tagging command.
class TaggingWindow {
public:
    virtual ~TaggingWindow() = default;
    virtual void UpdateFromSelection() = 0;
    virtual void RefreshTaggedItems() = 0;
};

class ViewDialogs {
public:
    virtual ~ViewDialogs() = default;

    // The element style dialog. With a prepared style it is the create
    // form ("Create Element") and edits the style in place for a style at
    // index; without, the modify form ("Modify Element Style") starting at
    // index, which submits its own change. True on OK.
    virtual bool ModifyStyle(wxWindow* parent, ScriptEditor& editor, int32_t index,
                             ScriptStyle* prepared) = 0;
    // The font dialog on a format: the preview text, the zoom for its
    // sample, the attributes to show as mixed and the element style they
    // fall back to. Edits the format in place; true on OK.
    virtual bool ChooseFont(wxWindow* parent, ScriptStyle& format, const wxString& preview,
                            double zoom, uint32_t mixed, const ScriptStyle& base) = 0;

    // Dialogs that submit their own change; each runs modally.
    virtual void MoreContinued(wxWindow* parent, ScriptEditor& editor) = 0;
    virtual void HeaderFooter(wxWindow* parent, ScriptEditor& editor) = 0;
    // The page numbering dialog's result: wxID_SETUP when it ended through
    // its button for the header and footer settings.
    virtual int PageNumbering(wxWindow* parent, ScriptEditor& editor) = 0;
    // Numbering settings of the scene heading (element 1) or of an element
    // chosen in the dialog (-1).
    virtual void Numbering(wxWindow* parent, ScriptEditor& editor, int element) = 0;
    // Steps through the paragraphs from start, assigning elements.
    virtual void Reformat(wxWindow* parent, ScriptEditor& editor, Paragraph* start) = 0;
    // Edits the page settings record in place; true on OK.
    virtual bool PageLayout(wxWindow* parent, Screenplay& screenplay, PageLayoutSettings& settings) = 0;
    // The highlighting rules with the "&Enable Highlighting" box starting
    // at enabled, which takes the box's state as the dialog closed, OK or
    // not; true on OK.
    virtual bool ConfigureHighlighting(wxWindow* parent, ScriptEditor& editor, bool& enabled) = 0;
    // The Fountain editor on the range's text; it applies the edited text
    // itself. On OK true, with the editor's last place and size.
    virtual bool EditFountain(wxWindow* parent, ScriptEditor& editor, const ScriptRange& range,
                              const wxString& text, wxRect& placement) = 0;
    // The two names, edited in place; true on OK.
    virtual bool ChangeCharacterName(wxWindow* parent, Screenplay& screenplay, wxString& current,
                                     wxString& renamed) = 0;
    // The characters, locations or other list, after the menu command.
    virtual void Lists(wxWindow* parent, int command) = 0;
    // The floating tool windows, created shown; null when none can be made.
    virtual wxWindow* CreateDialogueTuner(wxWindow* parent, Screenplay& screenplay,
                                          const wxString& name) = 0;
    virtual wxWindow* CreateNarration(wxWindow* parent, ScriptViewer& view) = 0;
    virtual wxWindow* CreateTagging(wxWindow* parent, ScriptEditor& editor) = 0;
};

// The set used while none is registered: every dialog counts as cancelled
// and no window is made. It says so once in the log, so that a program that
// forgot to register its dialogs does not fail silently. Test fakes derive
// from it and answer only the dialogs their test runs.
class CancelledViewDialogs : public ViewDialogs {
public:
    bool ModifyStyle(wxWindow* parent, ScriptEditor& editor, int32_t index, ScriptStyle* prepared) override;
    bool ChooseFont(wxWindow* parent, ScriptStyle& format, const wxString& preview, double zoom, uint32_t mixed,
                    const ScriptStyle& base) override;
    void MoreContinued(wxWindow* parent, ScriptEditor& editor) override;
    void HeaderFooter(wxWindow* parent, ScriptEditor& editor) override;
    int PageNumbering(wxWindow* parent, ScriptEditor& editor) override;
    void Numbering(wxWindow* parent, ScriptEditor& editor, int element) override;
    void Reformat(wxWindow* parent, ScriptEditor& editor, Paragraph* start) override;
    bool PageLayout(wxWindow* parent, Screenplay& screenplay, PageLayoutSettings& settings) override;
    bool ConfigureHighlighting(wxWindow* parent, ScriptEditor& editor, bool& enabled) override;
    bool EditFountain(wxWindow* parent, ScriptEditor& editor, const ScriptRange& range, const wxString& text,
                      wxRect& placement) override;
    bool ChangeCharacterName(wxWindow* parent, Screenplay& screenplay, wxString& current,
                             wxString& renamed) override;
    void Lists(wxWindow* parent, int command) override;
    wxWindow* CreateDialogueTuner(wxWindow* parent, Screenplay& screenplay, const wxString& name) override;
    wxWindow* CreateNarration(wxWindow* parent, ScriptViewer& view) override;
    wxWindow* CreateTagging(wxWindow* parent, ScriptEditor& editor) override;

private:
    NotBuiltNotice m_notice{"set of format dialogs"};
};

// The dialogs registered through GlobalHook<ViewDialogs> (not owned), or the
// cancelled set when none is.
ViewDialogs& GetViewDialogs();
