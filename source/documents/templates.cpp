// Applying a template's formatting to an open document.
#include "documents/document.h"

#include "documents/documentstreams.h"
#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "foundation/xmltree.h"
#include "model/screenplay.h"

#include <wx/intl.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

wxString TemplateFilePath(const wxString& name, bool user_template)
{
    const wxString folder =
        user_template ? GetUserDataPath("templates") : GetDataPath("templates");
    return folder + wxFILE_SEP_PATH + name + kTemplateExtension;
}

bool Document::ApplyTemplate(const wxString& name, bool user_template)
{
    LogTargetGuard log_guard;
    if (name.empty())
        return m_screenplay->ApplyFormatting(nullptr);
    bool applied = false;
    // A template name is a plain file name inside a templates folder.
    if (IsPlainFileName(name + kTemplateExtension)) {
        wxFileInputStream file(TemplateFilePath(name, user_template));
        if (file.IsOk()) {
            wxZipInputStream zip(file);
            std::unique_ptr<wxZipEntry> entry;
            while (!applied && (entry.reset(zip.GetNextEntry()), entry != nullptr)) {
                if (entry->GetName(wxPATH_UNIX) != "document.xml")
                    continue;
                std::unique_ptr<XmlTree> xml = ParseDocumentXml(zip);
                if (xml == nullptr)
                    continue;
                // The check records the version it read; the template's
                // version never becomes the document's.
                const int version = m_format_version;
                const bool accepted = ReadXml(xml->GetRoot(), true);
                m_format_version = version;
                applied = accepted && m_screenplay->ApplyFormatting(xml->GetRoot());
            }
        }
    }
    if (!applied) {
        ShowMessageBox(wxString::Format(_("Unable to load template '%s'."), name),
                       _("Apply Template"), wxOK | wxICON_EXCLAMATION);
    }
    return applied;
}
