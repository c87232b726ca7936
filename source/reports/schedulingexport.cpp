#include "reports/schedulingexport.h"

#include "app/mainwindowservices.h"
#include "documents/document.h"
#include "documents/typedxmlfile.h"
#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "foundation/units.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/xml_util.h"
#include "reports/reportviewer.h"
#include "view/navigatorservices.h"
#include "view/scriptviewer.h"
#include "view/viewhost.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <memory>

SchedulingExporter::SchedulingExporter(Screenplay& screenplay, const wxString& file_name, wxWindow* parent)
    : Exporter(screenplay, file_name), m_parent(parent)
{
}

bool SchedulingExporter::Export()
{
    m_root = new wxXmlNode(wxXML_ELEMENT_NODE, "document");
    AddXmlAttr(m_root, "type", "Open Scheduling Export Format");
    AddXmlAttr(m_root, "version", wxString::Format("%d", 1));
    WriteInfo();
    WriteScenes();
    WriteTagCategories();
    wxXmlDocument document;
    document.SetVersion("1.0");
    document.SetFileEncoding("UTF-8");
    document.SetRoot(m_root);
    m_root = nullptr;
    return SaveXmlReplacing(document, m_file_name);
}

void SchedulingExporter::WriteInfo()
{
    wxXmlNode* info = AddXmlChild(m_root, "info");
    AddXmlAttr(info, "title", m_screenplay->GetTitlePageField("Title"));
    AddXmlAttr(info, "uuid", m_screenplay->uuid);
    AddXmlAttr(info, "pagecount", wxString::Format("%u", m_screenplay->pagecount));
}

void SchedulingExporter::WriteScenes()
{
    wxXmlNode* scenes = AddXmlChild(m_root, "scenes");
    // The report window is never shown; it only collects the scenes.
    std::unique_ptr<ReportViewer, void (*)(ReportViewer*)> report(new ReportViewer(m_parent, *m_screenplay),
                                                                    [](ReportViewer* window) { window->Destroy(); });
    report->CollectSceneInfo();
    for (const SceneReportInfo& record : report->GetScenes()) {
        if (!report->IsScriptScene(record))
            continue;
        wxXmlNode* scene = AddXmlChild(scenes, "scene");
        const uint32_t eighths =
            record.heading != nullptr ? m_screenplay->GetSceneEighths(record.heading) : 1;
        AddXmlAttr(scene, "scene_heading",
                   UpperCase(record.heading != nullptr ? record.heading->GetText() : _("None")));
        AddXmlAttr(scene, "length_eighths", FormatPageEighths(eighths, false));
        AddXmlAttr(scene, "length_time", FormatDuration(eighths));
        if (!record.characters.empty()) {
            wxXmlNode* cast = AddXmlChild(scene, "cast");
            for (const wxString& name : record.characters)
                AddXmlAttr(AddXmlChild(cast, "item"), "name", name);
        }
        if (!record.tags.empty()) {
            wxXmlNode* tags = AddXmlChild(scene, "tags");
            for (const TagInfo& info : record.tags) {
                wxXmlNode* tag = AddXmlChild(tags, "tag");
                AddXmlAttr(tag, "label", info.label);
                AddXmlAttr(tag, "uuid", info.category);
            }
        }
    }
    const auto* view = dynamic_cast<const ScriptViewer*>(m_screenplay->viewer);
    if (view != nullptr && view->GetHost() != nullptr) {
        NavigatorServices& navigator = view->GetHost()->GetNavigator();
        for (int percent = 50; percent <= 100; percent += 5)
            navigator.SetProgress(percent, wxString());
        navigator.ShowProgress(false);
    }
}

void SchedulingExporter::WriteTagCategories()
{
    wxXmlNode* list = AddXmlChild(m_root, "tag_categories");
    for (const TagCategory& category : m_screenplay->tag_categories) {
        wxXmlNode* node = AddXmlChild(list, "tag_category");
        AddXmlAttr(node, "name", category.name);
        AddXmlAttr(node, "color", category.color);
        AddXmlAttr(node, "uuid", category.uuid);
        AddXmlTrueFalse(node, "show", category.show);
    }
}

bool ExportAsScheduling(Document& document, const wxString& path)
{
    AppLog(wxString::Format("Document::ExportAsScheduling(%s)", path));
    const wxString target = wxFileName(path).HasExt() ? path : path + ".xml";
    MainWindowServices* main_window = GetMainWindow();
    SchedulingExporter exporter(*document.GetScreenplay(), target,
                                main_window != nullptr ? main_window->GetWindow() : nullptr);
    return exporter.Run();
}
