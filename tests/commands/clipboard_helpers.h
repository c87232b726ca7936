// Clipboard helpers shared by the copy, cut, paste and drag tests: reading
// what the system clipboard holds, putting data there, a stand-in
// clipboard that fails on demand, and a log that tests can read.
#pragma once

#include "commands/clipboardcommands.h"
#include "commands/editor_of.h"
#include "commands/scripteditor.h"
#include "harness/scoped_pref.h"
#include "foundation/applog.h"
#include "foundation/clipboardformats.h"
#include "foundation/clipboardwatch.h"
#include "foundation/vlxmldataobject.h"
#include "harness/wx_test_environment.h"
#include "prefs/prefs.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Whether the system clipboard offers the format (a full name) now.
inline bool ClipboardOffers(const wxString& format)
{
    if (!wxTheClipboard->Open())
        return false;
    const bool offered = wxTheClipboard->IsSupported(wxDataFormat(format));
    wxTheClipboard->Close();
    return offered;
}

inline bool ClipboardOffersText()
{
    if (!wxTheClipboard->Open())
        return false;
    const bool offered = wxTheClipboard->IsSupported(wxDataFormat(wxDF_UNICODETEXT));
    wxTheClipboard->Close();
    return offered;
}

// The text the system clipboard holds under the program format (a full
// name), or as plain text for an empty format.
inline wxString ClipboardText(const wxString& format = wxString())
{
    if (!wxTheClipboard->Open())
        return "(not open)";
    wxString text;
    if (format.empty()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            text = data.GetText();
    } else {
        VLXmlDataObject data(wxString(), format);
        if (wxTheClipboard->GetData(data))
            text = data.GetText();
    }
    wxTheClipboard->Close();
    return text;
}

// Puts plain text, or program data under a format with plain text beside
// it (empty text: the format alone), on the system clipboard.
inline void PutOnClipboard(const wxString& text, const wxString& format = wxString(),
                           const wxString& xml = wxString())
{
    ASSERT_TRUE(wxTheClipboard->Open());
    if (format.empty()) {
        wxTheClipboard->SetData(new wxTextDataObject(text));
    } else {
        auto* composite = new wxDataObjectComposite;
        composite->Add(new VLXmlDataObject(xml, format), true);
        if (!text.empty())
            composite->Add(new wxTextDataObject(text));
        wxTheClipboard->SetData(composite);
    }
    wxTheClipboard->Close();
}

// Waits (two seconds at most) until the desktop has reported that the
// clipboard changed hands since the generation `before`, as it does soon
// after another program copies.
inline void WaitForClipboardOwnerChange(uint64_t before)
{
    for (int step = 0; step < 200 && ClipboardGeneration() == before; ++step) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    ASSERT_NE(ClipboardGeneration(), before) << "no owner change reported";
}

inline void EmptyClipboard()
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
}

// A clipboard that can refuse to open or to take data. Like the system's,
// it takes every data object it is handed.
class FakeClipboard : public wxClipboardBase {
public:
    FakeClipboard() { SetScriptClipboard(this); SetClipboardRetryPause([this] { ++pauses; }); }
    ~FakeClipboard() override
    {
        SetScriptClipboard(nullptr);
        SetClipboardRetryPause({});
    }
    FakeClipboard(const FakeClipboard&) = delete;
    FakeClipboard& operator=(const FakeClipboard&) = delete;

    bool Open() override
    {
        if (!can_open)
            return false;
        opened = true;
        return true;
    }
    void Close() override { opened = false; }
    bool IsOpened() const override { return opened || held_elsewhere; }
    bool AddData(wxDataObject* data) override { return SetData(data); }
    bool SetData(wxDataObject* data) override
    {
        ++attempts;
        delete data;
        return accept_data && attempts > refuse_first;
    }
    bool IsSupported(const wxDataFormat&) override { return false; }
    bool GetData(wxDataObject&) override { return false; }
    void Clear() override { ++clears; }

    bool can_open = true;
    bool held_elsewhere = false;
    bool accept_data = true;
    int refuse_first = 0;  // attempts that fail before data is taken
    bool opened = false;
    int attempts = 0;
    int clears = 0;
    int pauses = 0;
};

// An application log in a fresh folder for the test's lifetime.
class ScopedTestLog {
public:
    ScopedTestLog() : m_data_home("XDG_DATA_HOME", MakeTestFolder())
    {
        m_log = std::make_unique<ApplicationLog>();
        m_previous = gApplicationLog;
        gApplicationLog = m_log.get();
    }
    ~ScopedTestLog() { gApplicationLog = m_previous; }
    ScopedTestLog(const ScopedTestLog&) = delete;
    ScopedTestLog& operator=(const ScopedTestLog&) = delete;

    std::string Text() const { return ReadFileBytes(m_log->GetPath()); }
    bool Has(const std::string& text) const { return Text().find(text) != std::string::npos; }
    void AddToMask(uint32_t bits) { m_log->AddToMask(bits); }

private:
    ScopedEnv m_data_home;
    std::unique_ptr<ApplicationLog> m_log;
    ApplicationLog* m_previous = nullptr;
};

// Every paragraph was last edited by someone else than the user, so that
// a command that stamps or restores the wrong paragraphs shows in the
// document.
inline void StampOthers(Screenplay& script, const wxString& name = "Bob")
{
    for (Paragraph* p = script.root; p != nullptr; p = p->GetNext())
        p->SetEditedBy(name);
}


// Selects the range with the caret at its start, where an Undo that
// selects the range again leaves the view's reference position.
template <class Script>
void SelectFromStart(Script& s, const ScriptPosition& from, const ScriptPosition& to)
{
    s->edit.selection = ScriptRange(from, to);
    s->edit.caret = from;
}

inline wxString CurrentCommandName(Screenplay& script)
{
    const wxCommand* current = EditorOf(script).Processor().GetCurrentCommand();
    return current != nullptr ? current->GetName() : wxString();
}
