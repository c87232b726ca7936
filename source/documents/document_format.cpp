// The native format's "document.xml" root and its image entries.
#include "documents/document.h"

#include "commands/scripteditor.h"
#include "documents/documentstreams.h"
#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "foundation/version.h"
#include "foundation/xmltree.h"
#include "foundation/xmlwriter.h"
#include "model/paginator.h"
#include "model/screenplay.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <cstdlib>

namespace {

const char kFormatName[] = "Open Screenplay Format";
const char kProductName[] = "Orvane";

constexpr int kLowestCurrentVersion = 40;
constexpr int kHighestForwardVersion = 50;

bool IsAcceptedType(const wxString& type)
{
    return type == wxString::Format("%s %s", kProductName, "document") ||
           type == wxString::Format("%s %s", kFormatName, "document") || type == kFormatName;
}

// The version as a signed decimal from the attribute's start; 0 when it is
// missing or does not start with a number.
int ParseVersion(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const long value = std::strtol(utf8.data(), nullptr, 10);
    if (value > 1000000)
        return 1000000;
    if (value < -1000000)
        return -1000000;
    return static_cast<int>(value);
}

}  // namespace

wxString DocumentTypeText()
{
    return wxString::Format("%s %s", kFormatName, "document");
}

bool Document::WriteXml(wxOutputStream& stream)
{
    m_editor->EndTyping(true, false);
    if (m_screenplay->paginator != nullptr)
        m_screenplay->paginator->Finish();
    LogTargetGuard log_guard;
    auto root = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "document");
    root->AddAttribute("type", DocumentTypeText());
    root->AddAttribute("version", wxString::Format("%d", m_format_version));
    if (!m_screenplay->Save(root.get()))
        return false;
    wxXmlDocument document;
    document.SetRoot(root.release());
    return WriteXmlDocument(document, stream, 2);
}

bool Document::ReadXml(const XmlTreeNode* root, bool accept_older)
{
    if (root == nullptr || root->GetName() != "document") {
        AppLog("Root node not <document>");
        return false;
    }
    wxString type;
    if (!root->GetAttribute("type", &type) || !IsAcceptedType(type)) {
        AppLog("Failed type match");
        return false;
    }
    const int version = ParseVersion(root->GetAttribute("version"));
    if (!CheckVersion(version, accept_older))
        return false;
    m_format_version = version;
    return true;
}

bool Document::CheckVersion(int version, bool accept_older)
{
    const int current = ::GetFileFormatVersion();
    if (version > current && version <= kHighestForwardVersion) {
        AppLog(wxString::Format("Forward version import: %d", version));
        const int answer = ShowMessageBox(
            _("This document was created by a newer version. Some content may not be openable."),
            _("Newer Version Import"), wxOK | wxCANCEL | wxICON_WARNING);
        if (answer == wxOK)
            return true;
        failure_reported = true;
        return false;
    }
    if (version == 0 || version > kHighestForwardVersion) {
        AppLog(wxString::Format("Failed version check: %d", version));
        ShowMessageBox(_("Unable to open document. Unknown or unsupported version."), kProductName,
                       wxOK | wxICON_WARNING);
        failure_reported = true;
        return false;
    }
    if (version >= kLowestCurrentVersion || accept_older)
        return true;
    AppLog(wxString::Format("Version check: lower version: %d", version));
    const int answer = ShowMessageBox(
        _("This document is from an older version of Orvane. It will be updated to the current "
          "version.\n\nThis older saved copy of the document will not be changed."),
        _("Older File Version"), wxOK | wxCANCEL | wxICON_WARNING);
    if (answer == wxOK)
        return true;
    failure_reported = true;
    return false;
}

bool Document::WriteResources(wxZipOutputStream& zip)
{
    zip.SetLevel(0);
    for (const wxString& name : m_screenplay->used_images) {
        // Only plain names inside the cache folder are ever read.
        if (!IsPlainFileName(name)) {
            AppLog("Document::WriteResources(): image name refused: '" + name + "'");
            continue;
        }
        const wxString folder = GetCacheFolder();
        if (folder.empty())
            continue;
        const wxString path = folder + wxFILE_SEP_PATH + name;
        if (!wxFileName::FileExists(path))
            continue;
        wxFileInputStream image(path);
        if (!image.IsOk()) {
            AppLog(wxString::Format("Document::WriteResources(): error saving image: '%s'", path));
            return false;
        }
        if (!zip.PutNextEntry(NewDocumentEntry(name)) ||
            !CopyWholeStream(image, zip)) {
            AppLog(wxString::Format("Document::WriteResources(): error saving image: '%s'", path));
            return false;
        }
    }
    return true;
}
