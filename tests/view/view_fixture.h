// What the script view tests share: a view in a shown frame of its own on
// a small screenplay, laid out and ready, and a fake of its document.
#pragma once

#include "fixtures/screenplay_builder.h"
#include "commands/scripteditor.h"
#include "foundation/version.h"
#include "model/documentfacts.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"
#include "view/typingtimer.h"
#include "view/viewdocument.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <memory>
#include <utility>
#include <vector>

// The document of a view fixture, as the view and the screenplay see it.
class FakeViewDocument : public ViewDocument, public DocumentFacts {
public:
    wxString GetFilePath() const override { return path; }
    wxString GetDisplayName() const override { return "Fixture"; }
    Document* GetDocument() override { return nullptr; }
    int GetFormatVersion() const override { return gDocumentFormatVersion; }
    wxString GetCacheFolder() override { return wxString(); }
    bool IsModified() const override { return modified; }
    bool ChangedOnDisk() override
    {
        ++disk_checks;
        const bool answer = changed;
        changed = false;  // the new time is recorded with the answer
        return answer;
    }
    void Autosave(bool force) override { autosaves.push_back(force); }
    bool Revert() override
    {
        ++reverts;
        return true;
    }

    wxString GetDirectory() const override { return directory; }
    void SetDirectory(const wxString& folder) override { directory = folder; }
    wxString GetPassword() const override { return password; }
    wxString GetPasswordHint() const override { return hint; }
    void SetPassword(const wxString& new_password, const wxString& new_hint) override
    {
        password = new_password;
        hint = new_hint;
        modified = true;
    }
    // Answers the password dialog: no answer queued means Cancel.
    bool AskNewPassword(const wxString& caption, wxString& new_password, wxString& new_hint) override
    {
        password_captions.push_back(caption);
        if (password_answers.empty())
            return false;
        new_password = password_answers.front().first;
        new_hint = password_answers.front().second;
        password_answers.erase(password_answers.begin());
        return true;
    }

    wxString path;
    wxString directory;
    wxString password;
    wxString hint;
    std::vector<std::pair<wxString, wxString>> password_answers;
    std::vector<wxString> password_captions;
    bool modified = false;
    bool changed = false;
    int disk_checks = 0;
    int reverts = 0;
    std::vector<bool> autosaves;
};

class ViewFixture {
public:
    explicit ViewFixture(const std::vector<FixtureParagraph>& paragraphs, int mode = kViewPage,
                         wxSize size = wxSize(900, 700))
        : ViewFixture(nullptr, paragraphs, mode, size)
    {
    }
    // A view that asks the host (not owned; null for none) what it needs of
    // the window around it.
    ViewFixture(ViewHost* host, const std::vector<FixtureParagraph>& paragraphs, int mode = kViewPage,
                wxSize size = wxSize(900, 700))
        : frame(new wxFrame(nullptr, wxID_ANY, "View", wxPoint(0, 0), size))
    {
        GetPrefs().SetInt("View mode", mode);
        GetPrefs().SetDouble("Zoom", 1.0);
        view = new ScriptViewer(frame, &document, host);
        view->GetScreenplay().document_facts = &document;
        frame->Show();
        view->SetSize(frame->GetClientSize());
        FillScreenplay(view->GetScreenplay(), paragraphs);
        view->SetReady(true);
        view->GetScreenplay().paginator->Finish();
        view->ConstrainScrollPosition();
    }
    ~ViewFixture()
    {
        // The frame goes at the next idle time; no timer of the view may
        // reach the fake document, which goes now.
        view->GetAutosaveTimer().Stop();
        view->GetDiskChangeTimer().Stop();
        view->GetTypingTimer().Stop();
        view->SetReady(false);
        frame->Hide();
        frame->Destroy();
    }
    ViewFixture(const ViewFixture&) = delete;
    ViewFixture& operator=(const ViewFixture&) = delete;

    Screenplay& script() { return view->GetScreenplay(); }
    ScriptEditor& editor() { return view->GetEditor(); }
    Paragraph* Nth(size_t n)
    {
        Paragraph* p = script().root;
        for (size_t i = 0; i < n && p != nullptr; ++i)
            p = p->GetNext();
        return p;
    }

    // Paints the whole view onto a memory context of the client size.
    wxImage Paint()
    {
        const wxSize size = view->GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            view->DoPaint(dc);
            dc.SelectObject(wxNullBitmap);
        }
        return bitmap.ConvertToImage();
    }

    FakeViewDocument document;
    wxFrame* frame;
    ScriptViewer* view;
};

// The place offset characters into the fixture's nth paragraph.
inline ScriptPosition At(ViewFixture& f, size_t n, int offset)
{
    return ScriptPosition(f.Nth(n), offset);
}

// Puts the caret down as a click does: the selection goes, and the typing
// run and the sentence start end there.
inline void PlaceCaret(ViewFixture& f, size_t n, int offset)
{
    f.view->SetCaretPosition(ScriptPosition(f.Nth(n), offset));
    f.view->SetSelectionRange(ScriptRange());
    f.editor().EndTyping(false, false);
    f.view->UpdateCaret(false);
}

inline std::vector<FixtureParagraph> SmallScript()
{
    return {{Element::SceneHeading, "INT. KITCHEN - NIGHT"},
            {Element::Action, "Rain hammers the window. A kettle starts to sing."},
            {Element::Character, "MARA"},
            {Element::Dialogue, "We should have left an hour ago."},
            {Element::Character, "JONAH"},
            {Element::Parenthetical, "(quietly)"},
            {Element::Dialogue, "Then we leave now."},
            {Element::Transition, "CUT TO:"}};
}
