#include "fuzz_support.h"

#include "foundation/globalhook.h"
#include "foundation/testhook.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "documents/passworddialog.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

wxString gFolder;
// The same folder as bytes, for the exit handler that removes it, which
// may run after the toolkit's own statics are gone.
std::string gFolderBytes;

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(gFolderBytes, ignored);
}
int gInputRead = -1;

class FuzzApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void AssertIsFinding(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg)
{
    std::fprintf(stderr, "wx assertion in %s (%s:%d): %s %s\n",
                 static_cast<const char*>(func.utf8_str()), static_cast<const char*>(file.utf8_str()),
                 line, static_cast<const char*>(cond.utf8_str()),
                 static_cast<const char*>(msg.utf8_str()));
    std::abort();
}

// Message boxes get their first button; the password question gets the
// fuzz password; a choice from a list (which script of a project) takes
// the first entry, a choice of several takes them all; any other dialog is
// cancelled.
class AnswerEverything : public ModalTestHook {
public:
    int AnswerMessageBox(const MessageBoxRequest& box) override
    {
        if ((box.style & wxYES_NO) != 0)
            return wxID_NO;
        return wxID_OK;
    }
    int RunModal(wxDialog& dialog) override
    {
        // The toolkit's class information does not tell the two choice
        // dialogs apart.
        if (auto* choice = dynamic_cast<wxSingleChoiceDialog*>(&dialog)) {
            choice->SetSelection(0);
            return wxID_OK;
        }
        if (auto* choices = dynamic_cast<wxMultiChoiceDialog*>(&dialog)) {
            wxArrayInt all;
            for (wxWindow* child : choices->GetChildren()) {
                if (auto* list = dynamic_cast<wxListBoxBase*>(child)) {
                    for (unsigned n = 0; n < list->GetCount(); ++n)
                        all.Add(static_cast<int>(n));
                }
            }
            choices->SetSelections(all);
            choices->TransferDataFromWindow();
            return wxID_OK;
        }
        auto* field = wxDynamicCast(dialog.FindWindow(PasswordDialog::ID_PASSWORD), wxTextCtrl);
        if (field == nullptr)
            return wxID_CANCEL;
        field->SetValue(FuzzPassword());
        return wxID_OK;
    }
};

}  // namespace

void StartFuzzToolkit()
{
    if (wxTheApp != nullptr)
        return;
    // In memory where the system has such a folder: the toolkit's file
    // streams sync every file they close, and a document's archive is
    // unpacked entry by entry, so on disk each input waits on the disk.
    char in_memory[] = "/dev/shm/orvane-fuzz-XXXXXX";
    char on_disk[] = "/tmp/orvane-fuzz-XXXXXX";
    char* folder = mkdtemp(in_memory);
    if (folder == nullptr)
        folder = mkdtemp(on_disk);
    if (folder == nullptr)
        std::abort();
    gFolder = wxString::FromUTF8(folder);
    gFolderBytes = folder;
    std::atexit(RemoveFolder);
    setenv("XDG_CONFIG_HOME", folder, 1);
    setenv("XDG_DATA_HOME", folder, 1);
    wxApp::SetInstance(new FuzzApp);
    static int argc = 1;
    static char name[] = "orvane-fuzz";
    static char* argv[] = {name, nullptr};
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "the toolkit did not start (no display?)\n");
        std::abort();
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxLog::SetLogLevel(wxLOG_Error);
    wxSetAssertHandler(AssertIsFinding);
    static AnswerEverything answers;
    GlobalHook<ModalTestHook>::Set(&answers);
}

wxString WriteFuzzInput(const char* name, const uint8_t* data, size_t size)
{
    const wxString path = gFolder + "/" + name;
    wxFFile file(path, "wb");
    if (size > 0)
        file.Write(data, size);
    file.Close();
    return path;
}

void NoteFuzzInputRead(bool accepted)
{
    gInputRead = accepted ? 1 : 0;
}

int TakeFuzzInputRead()
{
    const int read = gInputRead;
    gInputRead = -1;
    return read;
}

wxString FuzzPassword()
{
    return "fuzz";
}

void FuzzFail(const char* target, const char* what, const std::string& detail)
{
    std::fprintf(stderr, "%s: %s\n", target, what);
    if (!detail.empty())
        std::fprintf(stderr, "%s\n", detail.c_str());
    std::abort();
}

void CheckParagraphText(const Paragraph& paragraph, int index)
{
    for (size_t r = 0; r < paragraph.GetLeafCount(); ++r) {
        const RunText& text = paragraph.GetLeaf(r)->text;
        for (size_t i = 0; i < text.length(); ++i) {
            const auto v = text[i].GetValue();
            if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
                std::fprintf(stderr, "paragraph %d holds the code %#x\n", index,
                             static_cast<unsigned>(v));
                std::abort();
            }
        }
        if (!text.empty() && text.ToString().utf8_str().length() == 0) {
            std::fprintf(stderr, "paragraph %d does not convert to UTF-8\n", index);
            std::abort();
        }
    }
}

void CheckScriptText(const Screenplay& screenplay)
{
    int index = 0;
    for (const Paragraph* p = screenplay.root; p != nullptr; p = p->GetNext())
        CheckParagraphText(*p, index++);
}
