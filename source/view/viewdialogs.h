// The format dialogs that the view's commands run. The dialogs live above
// the view (with the formatting windows); the program registers the real
// ones at start-up and tests register fakes. Until something is
// registered, every dialog counts as cancelled.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>

class Paragraph;
class Screenplay;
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
    virtual bool ModifyStyle(wxWindow* /*parent*/, Screenplay& /*screenplay*/, int32_t /*index*/,
                             ScriptStyle* /*prepared*/)
    {
        return false;
    }
    // The font dialog on a format: the preview text, the zoom for its
    // sample, the attributes to show as mixed and the element style they
    // fall back to. Edits the format in place; true on OK.
    virtual bool ChooseFont(wxWindow* /*parent*/, ScriptStyle& /*format*/, const wxString& /*preview*/,
                            double /*zoom*/, uint32_t /*mixed*/, const ScriptStyle& /*base*/)
    {
        return false;
    }

    // Dialogs that submit their own change; each runs modally.
    virtual void MoreContinued(wxWindow* /*parent*/, Screenplay& /*screenplay*/) {}
    virtual void HeaderFooter(wxWindow* /*parent*/, Screenplay& /*screenplay*/) {}
    // The page numbering dialog's result: wxID_SETUP when it ended through
    // its button for the header and footer settings.
    virtual int PageNumbering(wxWindow* /*parent*/, Screenplay& /*screenplay*/) { return 0; }
    // Numbering settings of the scene heading (element 1) or of an element
    // chosen in the dialog (-1).
    virtual void Numbering(wxWindow* /*parent*/, Screenplay& /*screenplay*/, int /*element*/) {}
    // Steps through the paragraphs from start, assigning elements.
    virtual void Reformat(wxWindow* /*parent*/, Screenplay& /*screenplay*/, Paragraph* /*start*/) {}
    // Edits the page settings record in place; true on OK.
    virtual bool PageLayout(wxWindow* /*parent*/, Screenplay& /*screenplay*/, PageLayoutSettings& /*settings*/)
    {
        return false;
    }
    // The highlighting rules with the "&Enable Highlighting" box starting
    // at enabled, which takes the box's state as the dialog closed, OK or
    // not; true on OK.
    virtual bool ConfigureHighlighting(wxWindow* /*parent*/, Screenplay& /*screenplay*/, bool& /*enabled*/)
    {
        return false;
    }
    // The Fountain editor on the range's text; it applies the edited text
    // itself. On OK true, with the editor's last place and size.
    virtual bool EditFountain(wxWindow* /*parent*/, Screenplay& /*screenplay*/, const ScriptRange& /*range*/,
                              const wxString& /*text*/, wxRect& /*placement*/)
    {
        return false;
    }
    // The two names, edited in place; true on OK.
    virtual bool ChangeCharacterName(wxWindow* /*parent*/, Screenplay& /*screenplay*/, wxString& /*current*/,
                                     wxString& /*renamed*/)
    {
        return false;
    }
    // The characters, locations or other list, after the menu command.
    virtual void Lists(wxWindow* /*parent*/, int /*command*/) {}
    // The floating tool windows, created shown; null when none can be made.
    virtual wxWindow* CreateDialogueTuner(wxWindow* /*parent*/, Screenplay& /*screenplay*/,
                                          const wxString& /*name*/)
    {
        return nullptr;
    }
    virtual wxWindow* CreateNarration(wxWindow* /*parent*/, ScriptViewer& /*view*/) { return nullptr; }
    virtual wxWindow* CreateTagging(wxWindow* /*parent*/, Screenplay& /*screenplay*/) { return nullptr; }
};

// The dialogs registered through GlobalHook<ViewDialogs> (not owned), or an
// inert set when none is.
ViewDialogs& GetViewDialogs();
