#include "app/filecommands.h"

#include "app/commandids.h"
#include "documents/document.h"
#include "foundation/textutil.h"
#include "reports/schedulingexport.h"

#include <wx/intl.h>

namespace {

const ImportCommand kImports[] = {
    {ID_IMPORT_OSF, "Import XML (Open Screenplay Format)", "XML (*.xml)|*.xml", ImportReader::Xml},
    {ID_IMPORT_ADOBE_STORY, "Import Adobe Story (.astx or .stdoc)",
     "Adobe Story (*.astx;*.stdoc)|*.astx;*.stdoc", ImportReader::AdobeStory},
    {ID_IMPORT_CELTX, "Import Celtx (.celtx)", "Celtx (*.celtx;*.cxscript)|*.celtx;*.cxscript",
     ImportReader::Celtx},
    {ID_IMPORT_FINAL_DRAFT, "Import Final Draft (.fdx or .fdr)",
     "Final Draft (all types)|*.fdx;*.fdxt;*.fdr;*.fdt|Final Draft (.fdx only)|*.fdx;*.fdxt|"
     "Final Draft (older .fdr only)|*.fdr;*.fdt",
     ImportReader::FinalDraftXml},
    {ID_IMPORT_FOUNTAIN, "Import Fountain (.fountain)",
     "Fountain (*.fountain;*.txt)|*.fountain;*.md;*.spmd;*.txt", ImportReader::Fountain},
    {ID_IMPORT_HIGHLAND, "Import Highland (.highland)", "Highland (*.highland)|*.highland",
     ImportReader::Highland},
    {ID_IMPORT_HTML, "Import HTML (.html)", "HTML (*.html;*.htm)|*.html;*.htm",
     ImportReader::Html},
    {ID_IMPORT_MOVIE_MAGIC, "Import Movie Magic Screenwriter (.mmsw)",
     "Movie Magic Screenwriter (*.mmsw)|*.mmsw", ImportReader::MovieMagic},
    {ID_IMPORT_PDF, "Import Screenplay PDF (.PDF)", "Screenplay PDF (*.pdf)|*.pdf",
     ImportReader::Pdf},
    {ID_IMPORT_RTF, "Import Rich Text Format (.rtf)",
     "Rich Text Format (*.rtf;*.rtfd)|*.rtf;*.rtfd", ImportReader::Rtf},
    {ID_IMPORT_SCRIVENER, "Import Scrivener (.scriv)", "Scrivener (*.scriv;*.scrivx)|*.scriv;*.scrivx",
     ImportReader::Scrivener},
    {ID_IMPORT_FORMATTED_TEXT, "Import Formatted Text (.txt)", "Text (*.txt)|*.txt",
     ImportReader::FormattedText},
    {ID_IMPORT_UNFORMATTED_TEXT, "Import Unformatted Text (.txt)", "Text (*.txt)|*.txt",
     ImportReader::UnformattedText},
    {ID_RECOVER_BACKUP, "Recover Backup (.autosave)", nullptr, ImportReader::Autosave},
};

}  // namespace

const ImportCommand* FindImportCommand(int id)
{
    for (const ImportCommand& command : kImports) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

const std::vector<ExportCommand>& ExportCommands()
{
    static const std::vector<ExportCommand> commands = {
        {ID_EXPORT_OSF, "Export XML", "XML (*.xml)|*.xml", ".xml", &Document::SaveAsXML},
        {ID_EXPORT_AVID, "Export Avid Script-Based Editing (.txt)", "Text (*.txt)|*.txt", ".txt",
         &Document::ExportAsAvidText},
        {ID_EXPORT_EPUB, "Export Ebook (.epub)", "EPUB (*.epub)|*.epub", ".epub", &Document::ExportAsEPUB},
        {ID_EXPORT_FINAL_DRAFT, "Export Final Draft (.fdx)", "Final Draft (*.fdx)|*.fdx", ".fdx",
         &Document::ExportAsFDX},
        {ID_EXPORT_FOUNTAIN, "Export Fountain (.fountain)", "Fountain (*.fountain)|*.fountain",
         ".fountain", &Document::ExportAsFountain},
        {ID_EXPORT_HTML, "Export HTML (.html)", "HTML (*.html)|*.html", ".html", &Document::ExportAsHTML},
        {ID_EXPORT_RTF, "Export Rich Text Format (.rtf)", "Rich Text Format (*.rtf)|*.rtf",
         ".rtf", &Document::ExportAsRTF},
        {ID_EXPORT_SCHEDULING, "Export Open Scheduling Format (.xml)",
         "Open Scheduling Format (*.xml)|*.xml", ".xml", nullptr, &ExportAsScheduling},
        {ID_EXPORT_SCRIVENER, "Export Scrivener (Import and Split) (.rtf)",
         "Rich Text Format (*.rtf)|*.rtf", ".rtf", &Document::ExportAsScrivenerRTF},
        {ID_EXPORT_FORMATTED_TEXT, "Export Formatted Text (.txt)", "Text (*.txt)|*.txt", ".txt",
         &Document::ExportAsFormattedText},
        {ID_EXPORT_UNFORMATTED_TEXT, "Export Unformatted Text (.txt)", "Text (*.txt)|*.txt",
         ".txt", &Document::ExportAsUnformattedText},
    };
    return commands;
}

const ExportCommand* FindExportCommand(int id)
{
    for (const ExportCommand& command : ExportCommands()) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

ImportReader ChooseImportReader(const ImportCommand& command, const wxString& path)
{
    if (command.id == ID_IMPORT_CELTX)
        return EndsWithNoCase(path, ".cxscript") ? ImportReader::Html : ImportReader::Celtx;
    if (command.id == ID_IMPORT_FINAL_DRAFT) {
        return EndsWithNoCase(path, ".fdr") || EndsWithNoCase(path, ".fdt")
                   ? ImportReader::FinalDraftOld
                   : ImportReader::FinalDraftXml;
    }
    return command.reader;
}

ImportFunction ReaderFunction(ImportReader reader)
{
    switch (reader) {
    case ImportReader::Xml:
        return &Document::LoadXML;
    case ImportReader::AdobeStory:
        return &Document::ImportAdobeStory;
    case ImportReader::Celtx:
        return &Document::ImportCeltx;
    case ImportReader::Html:
        return &Document::ImportHTML;
    case ImportReader::MovieMagic:
        return &Document::ImportMMSW;
    case ImportReader::FinalDraftXml:
        return &Document::ImportFDX;
    case ImportReader::FinalDraftOld:
        return &Document::ImportFDR;
    case ImportReader::Fountain:
        return &Document::ImportFountain;
    case ImportReader::Highland:
        return &Document::ImportHighland;
    case ImportReader::Pdf:
        return &Document::ImportPDF;
    case ImportReader::FormattedText:
        return &Document::ImportFormattedText;
    case ImportReader::UnformattedText:
        return &Document::ImportUnformattedText;
    case ImportReader::Rtf:
        return &Document::ImportRTF;
    case ImportReader::Scrivener:
        return &Document::ImportScrivener;
    case ImportReader::Autosave:
        return &Document::LoadAutosave;
    }
    return nullptr;
}

wxString ExportFileName(const ExportCommand& command, const wxString& document_name)
{
    const wxString suffix = command.id == ID_EXPORT_SCHEDULING ? "-scheduling" : "";
    return document_name + suffix + command.extension;
}
