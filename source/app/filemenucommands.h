// The File menu's commands on documents: New (also from a template), Open,
// the recent documents, Close, the saves, Revert, the templates, Import,
// Export, the file's folder, and printing with its neighbours. The main
// window owns one; it declares its commands in the main window's registry
// and works on the window's current document, keeping no state of its own.
#pragma once

class CommandRegistry;
class MainFrame;
class wxCommandEvent;

class FileMenuCommands {
public:
    explicit FileMenuCommands(MainFrame& frame) : m_frame(frame) {}
    FileMenuCommands(const FileMenuCommands&) = delete;
    FileMenuCommands& operator=(const FileMenuCommands&) = delete;

    // Declares each command with its handler and when it can run.
    void Define(CommandRegistry& commands);
    // Offers the templates and opens a new untitled document from the one
    // chosen.
    void ChooseTemplate();

private:
    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnOpenRecent(wxCommandEvent& event);
    void OnClearRecent(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnSaveAll(wxCommandEvent& event);
    void OnRevert(wxCommandEvent& event);
    // New from Template, Save as Template, Apply Template, Manage Templates
    // (filemenucommands_templates.cpp).
    void OnNewFromTemplate(wxCommandEvent& event);
    void OnSaveAsTemplate(wxCommandEvent& event);
    void OnApplyTemplate(wxCommandEvent& event);
    void OnManageTemplates(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnFindFileLocation(wxCommandEvent& event);
    // Print, print preview, page setup, Create PDF, batch watermarks and
    // the password of the current view (filemenucommands_output.cpp).
    void OnOutput(wxCommandEvent& event);

    MainFrame& m_frame;
};
