// The File menu's import and export commands as data: each command's file
// dialog (title, filter, extension) and the reader or writer it hands the
// file to. A reader or writer that this version does not have is null; the
// command then tells the writer so instead of doing nothing.
#pragma once

#include "documents/documentnotebook.h"

#include <wx/string.h>

#include <vector>

class Document;

enum class ImportReader {
    Xml,
    AdobeStory,
    Celtx,
    Html,
    FinalDraftXml,
    FinalDraftOld,
    Fountain,
    Highland,
    MovieMagic,
    Pdf,
    Rtf,
    Scrivener,
    FormattedText,
    UnformattedText,
    Autosave,
};

struct ImportCommand {
    int id;
    const char* title;   // translated when shown
    const char* filter;  // translated when shown; "All files" follows
    ImportReader reader;
};

using ExportFunction = bool (Document::*)(const wxString& path);
// An export written above the document's layer (it needs the windows').
using ExportEntry = bool (*)(Document& document, const wxString& path);

struct ExportCommand {
    int id;
    const char* title;
    const char* filter;
    const char* extension;  // with its dot
    ExportFunction write;   // null: no writer yet
    ExportEntry entry = nullptr;  // instead of write
};

// The command of the identifier, or null.
const ImportCommand* FindImportCommand(int id);
const ExportCommand* FindExportCommand(int id);
const std::vector<ExportCommand>& ExportCommands();

// The reader for the chosen file: Celtx takes ".cxscript" files through the
// HTML reader, Final Draft takes ".fdr" and ".fdt" through the older
// reader; case does not matter. Every other command has one reader.
ImportReader ChooseImportReader(const ImportCommand& command, const wxString& path);
// The document's reader function.
ImportFunction ReaderFunction(ImportReader reader);

// The proposed file name of an export: the document's name, "-scheduling"
// for the scheduling export, and the extension.
wxString ExportFileName(const ExportCommand& command, const wxString& document_name);
