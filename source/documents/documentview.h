// What a Document needs of the windows around it, as two small interfaces
// so that the document's own code depends on no concrete window class.
//
// DocumentView is the editor view of one document. The script view
// implements it (and ViewerServices, which the Document reaches through the
// screenplay for caret, painting, index cards and collaboration). The
// Document creates its view through the registered factory and destroys it
// through DestroyView.
//
// DocumentShell is the main window and document notebook as a document
// sees them.
#pragma once

#include <wx/string.h>

#include <functional>

class Document;
class Screenplay;
class ScriptEditor;
class wxWindow;

class DocumentView {
public:
    virtual ~DocumentView() = default;

    // The model the view created and owns; never null.
    virtual Screenplay* GetScreenplay() const = 0;
    // The editor of that model, which owns its undo history; never null.
    virtual ScriptEditor* GetEditor() const = 0;
    // The view as a window (parent of dialogs, key of its notebook tab).
    virtual wxWindow* GetWindow() = 0;
    // Destroys the view (a window goes through deferred destruction).
    virtual void DestroyView() = 0;

    // Shows or hides the ruler as the settings and the selection ask.
    virtual void UpdateRulerVisibility() = 0;
    // Puts the caret where the document says (or at the start).
    virtual void SetInitialPosition() = 0;
    // Stops the timer that closes the typing run.
    virtual void StopTypingTimer() = 0;
    // Hides the view's floating tool windows.
    virtual void HideFloatingFrames() = 0;
    // Leaves the view's collaboration session (it may ask to resync).
    virtual void LeaveCollaboration() = 0;
    // Retitles the collaboration chat window after a name change.
    virtual void UpdateChatTitle() = 0;
};

class DocumentShell {
public:
    virtual ~DocumentShell() = default;

    // True while the main window still works through the documents to open
    // at start-up: a protected document is then not asked for.
    virtual bool IsOpeningStartupDocuments() const = 0;
    // Puts the path first in the recent-documents list.
    virtual void AddRecentDocument(const wxString& path) = 0;
    // Sets the tooltip of the notebook tab that shows the view.
    virtual void SetTabToolTip(wxWindow* view, const wxString& text) = 0;
    // Set while a question about the document is up.
    virtual void SetQuestionShown(bool shown) = 0;
    // Gives the main window the keyboard focus.
    virtual void FocusMainWindow() = 0;
    // Save As for an untitled document (both flags of the Save command
    // false); false when it was cancelled or failed.
    virtual bool SaveWithDialog(Document& document) = 0;
};

// Creates the view of a new document as a child of the parent window.
using DocumentViewFactory = std::function<DocumentView*(wxWindow* parent, Document& document)>;

// Registers the factory (the application registers the script view's);
// returns the one registered before.
DocumentViewFactory SetDocumentViewFactory(DocumentViewFactory factory);
const DocumentViewFactory& GetDocumentViewFactory();

// The shell registered through GlobalHook<DocumentShell> (not owned), or,
// with no main window around the documents, a null shell that answers
// harmlessly (no recent list, no tab, no Save As) and says so in the log
// at its first use.
DocumentShell& GetDocumentShell();
