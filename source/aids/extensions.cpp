#include "aids/extensions.h"

#include "app/commandids.h"
#include "app/mainwindowservices.h"
#include "documents/document.h"
#include "foundation/applog.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "foundation/webaddress.h"
#include "model/documentfacts.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/richmsgdlg.h>
#include <wx/uri.h>
#include <wx/utils.h>

namespace {

// The last identifier an extension may take; the one after it belongs to
// the editor of extensions.
constexpr int kLastExtensionId = ID_EXTENSION_LAST - 1;

}  // namespace

std::vector<std::unique_ptr<VLExtension>>& VLExtension::GetExtensions()
{
    static std::vector<std::unique_ptr<VLExtension>> extensions;
    return extensions;
}

VLExtension::VLExtension(const wxString& label_text, int what, bool copies, const wxString& setting)
    : label(wxGetTranslation(label_text)), sends(what), copiesToClipboard(copies),
      urlTemplate(GetPrefs().GetString(setting))
{
}

GoogleSearchExtension::GoogleSearchExtension()
    : VLExtension("&Google Search", kCurrentWord, false, "Extensions/Google Search URL")
{
}

GoogleTranslateExtension::GoogleTranslateExtension()
    : VLExtension("Google &Translate", kCurrentParagraph, false, "Extensions/Google Translate URL")
{
}

GrammarlyExtension::GrammarlyExtension() : VLExtension("Gr&ammarly", kCurrentWord, true, "Extensions/Grammarly URL")
{
}

HemingwayExtension::HemingwayExtension()
    : VLExtension("&Hemingway", kCurrentParagraph, true, "Extensions/Hemingway URL")
{
}

LanguageToolExtension::LanguageToolExtension()
    : VLExtension("&LanguageTool", kCurrentParagraph, false, "Extensions/LanguageTool URL")
{
}

USCopyrightExtension::USCopyrightExtension()
    : VLExtension("&US Copyright Office", kDocumentLocation, true, "Extensions/US Copyright Office URL")
{
}

WGAWestExtension::WGAWestExtension()
    : VLExtension("WGA West &Registry", kDocumentLocation, true, "Extensions/WGA West Registry URL")
{
}

void VLExtension::InitExtensions()
{
    auto& list = GetExtensions();
    if (!list.empty())
        return;
    list.push_back(std::make_unique<GoogleSearchExtension>());
    list.push_back(std::make_unique<GoogleTranslateExtension>());
    list.push_back(std::make_unique<GrammarlyExtension>());
    list.push_back(std::make_unique<HemingwayExtension>());
    list.push_back(std::make_unique<LanguageToolExtension>());
    list.push_back(nullptr);
    list.push_back(std::make_unique<USCopyrightExtension>());
    list.push_back(std::make_unique<WGAWestExtension>());
}

void VLExtension::DeleteExtensions()
{
    GetExtensions().clear();
}

void VLExtension::AddExtensionsToMenu(wxMenu* menu)
{
    if (menu == nullptr)
        return;
    while (menu->GetMenuItemCount() > 0)
        menu->Destroy(menu->FindItemByPosition(0));
    int id = ID_EXTENSION_FIRST;
    bool separator_pending = false;
    for (const std::unique_ptr<VLExtension>& extension : GetExtensions()) {
        if (extension == nullptr) {
            if (separator_pending)
                menu->AppendSeparator();
            separator_pending = false;
        } else if (extension->shown) {
            extension->menuId = id;
            menu->Append(id, extension->label);
            ++id;
            separator_pending = true;
        }
        if (id > kLastExtensionId) {
            AppLog("InitExtensions: id overrun");
            break;
        }
    }
    const size_t count = menu->GetMenuItemCount();
    if (count > 0 && menu->FindItemByPosition(count - 1)->IsSeparator())
        menu->Destroy(menu->FindItemByPosition(count - 1));
}

VLExtension* VLExtension::FindByMenuId(int id)
{
    for (const std::unique_ptr<VLExtension>& extension : GetExtensions()) {
        if (extension != nullptr && extension->menuId == id)
            return extension.get();
    }
    return nullptr;
}

wxString VLExtension::GetLabelText() const
{
    wxString text = label;
    text.Replace("&", wxString());
    return text;
}

bool VLExtension::AskToSend() const
{
    if (!GetPrefs().GetBool("Warnings/Extensions"))
        return true;
    MainWindowServices* main = GetMainWindow();
    wxRichMessageDialog dialog(
        main != nullptr ? main->GetWindow() : nullptr,
        _("Third-party extensions are not created, maintained, or monitored by Orvane. \n\nThe selected text or "
          "document may be sent in whole or in part to the \nextension's website. You should use only those "
          "extensions that you trust. \nYou assume any and all responsibility for the extension's privacy, "
          "security, \nand use of your data. Please review the third-party extension's privacy policy.\n\n(For "
          "more information, please see the Orvane documentation.)\n"),
        _("Third-Party Extensions"), wxOK | wxCANCEL | wxCENTRE);
    dialog.ShowCheckBox(_("Do not show this message again"));
    if (ShowModalDialog(main, &dialog) != wxID_OK)
        return false;
    if (dialog.IsCheckBoxChecked()) {
        GetPrefs().SetBool("Warnings/Extensions", false);
        GetPrefs().Save();
    }
    return true;
}

bool VLExtension::CollectText(ScriptViewer& viewer, wxString& text, wxString& kind) const
{
    Screenplay& screenplay = viewer.GetScreenplay();
    const EditState& edit = screenplay.edit;
    ScriptRange range = edit.selection;
    const bool selected = range.IsValid() && range.start.IsBefore(range.end);
    if (!selected)
        range = ScriptRange(edit.caret, edit.caret);
    if (sends != kDocumentLocation && (!range.IsValid() || range.end.IsBefore(range.start))) {
        ShowMessageBox(_("No text selected."), GetLabelText(), wxOK);
        return false;
    }
    kind = _("Text");
    if (sends == kDocumentLocation) {
        Document* document = screenplay.document_facts != nullptr ? screenplay.document_facts->GetDocument()
                                                                   : nullptr;
        text = document != nullptr ? document->GetFilePath() : wxString();
        kind = _("Document location on disk");
    } else if (selected) {
        kind = _("Selected text");
    } else if (sends == kCurrentWord) {
        range = viewer.GetWordRange(edit.caret);
        kind = _("Current word");
    } else if (sends == kCurrentParagraph) {
        Paragraph* p = edit.caret.paragraph;
        range = ScriptRange(ScriptPosition(p, 0), ScriptPosition(p, p->GetLength()));
        kind = _("Current paragraph");
    } else if (sends == kWholeScript) {
        Paragraph* last = screenplay.GetLastParagraph();
        range = ScriptRange(ScriptPosition(screenplay.root, 0), ScriptPosition(last, last->GetLength()));
        kind = _("Document");
    }
    if (text.empty() && range.IsValid() && range.start.IsBefore(range.end)) {
        Selection copy(&screenplay);
        copy.CopyFrom(range);
        text = copy.GetTextString(false);
    }
    return true;
}

bool VLExtension::CopyToClipboard(const wxString& text) const
{
    if (wxTheClipboard->IsOpened() || !wxTheClipboard->Open()) {
        AppLog("VLExtension::Run() failed:  " + TextLengthForLog(text));
        return false;
    }
    wxTheClipboard->Clear();
    if (wxTheClipboard->SetData(new wxTextDataObject(text)))
        wxTheClipboard->Flush();
    else
        AppLog("VLExtension::Run(): SetData() failed:  " + TextLengthForLog(text));
    wxTheClipboard->Close();
    return true;
}

bool VLExtension::Run(ScriptViewer* viewer)
{
    if (viewer == nullptr || !AskToSend())
        return false;
    wxString text;
    wxString kind;
    if (!CollectText(*viewer, text, kind))
        return false;
    if (copiesToClipboard) {
        if (CopyToClipboard(text) &&
            ShowMessageBox(wxString::Format(_("%s copied to clipboard. Click OK to open %s."), kind, GetLabelText()),
                           wxString::Format(_("%s Extension"), GetLabelText()), wxOK | wxCANCEL) != wxOK)
            return false;
        // The text went to the clipboard: the address carries none.
        text.clear();
    }
    if (!IsAllowed() || !IsAvailable())
        return false;
    const wxString address = BuildExtensionAddress(urlTemplate, text);
    if (address.empty()) {
        AppLog("VLExtension::Run(): not a web address: " + urlTemplate);
        return false;
    }
    wxBusyCursor busy;
    return OpenInBrowser(address);
}

wxString BuildExtensionAddress(const wxString& address_template, const wxString& text)
{
    // The settings file may hold codes no UTF-8 encoder takes, and the
    // toolkit's address parser asserts on them.
    wxString address = ReplaceInvalidCharacters(address_template);
    const wxURI parsed(address);
    const wxString scheme = parsed.GetScheme().Lower();
    if ((scheme != "http" && scheme != "https") || parsed.GetServer().empty())
        return wxString();
    address.Replace("%s", EncodeAddressComponent(ReplaceInvalidCharacters(text)), true);
    return wxURI(address).BuildURI();
}
