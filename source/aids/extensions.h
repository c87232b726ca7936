// Web-service extensions: each hands text of the script (or the document's
// location on disk) to an outside service, either in the service's address
// or on the clipboard, and opens the address in the desktop's browser.
// Script text is percent-encoded as one component of the address, so it
// can add no parameter, fragment or path step; only http and https
// addresses are ever opened, and never through a shell.
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

class ScriptViewer;
class wxMenu;

class VLExtension {
public:
    // What an extension takes.
    enum Sends { kCurrentWord = 1, kCurrentParagraph = 2, kWholeScript = 4, kDocumentLocation = 8 };

    // setting: the settings key of the service's address, whose default is
    // the address template given.
    VLExtension(const wxString& label, int sends, bool copies_to_clipboard, const wxString& setting);
    virtual ~VLExtension() = default;
    VLExtension(const VLExtension&) = delete;
    VLExtension& operator=(const VLExtension&) = delete;

    virtual bool IsAvailable() const { return true; }
    virtual bool IsAllowed() const { return true; }

    // Builds the list once: the text services, a separator, the
    // registration services. A list that is not empty stays as it is.
    static void InitExtensions();
    // Empties the list, separators included.
    static void DeleteExtensions();
    // Replaces the menu's items by one item per shown extension, with
    // command identifiers from ID_EXTENSION_FIRST, and separators between
    // groups.
    static void AddExtensionsToMenu(wxMenu* menu);
    // The extension whose menu item has the command, or null.
    static VLExtension* FindByMenuId(int id);
    // The list; a null entry stands for a separator.
    static std::vector<std::unique_ptr<VLExtension>>& GetExtensions();

    // Collects the text from the view, hands it over, and opens the
    // address; true when the browser was started.
    bool Run(ScriptViewer* viewer);
    // The label without its "&".
    wxString GetLabelText() const;

    wxString label;
    int menuId = 0;
    int sends;
    bool copiesToClipboard;
    wxString urlTemplate;
    bool shown = true;

private:
    bool AskToSend() const;
    // The text for the address or clipboard and what it is; false (after
    // telling the writer) when the view offers none.
    bool CollectText(ScriptViewer& viewer, wxString& text, wxString& kind) const;
    bool CopyToClipboard(const wxString& text) const;
};

// The address for the template with every "%s" replaced by the text,
// encoded as one address component. Empty when the template is not an
// absolute http or https address with a host.
wxString BuildExtensionAddress(const wxString& address_template, const wxString& text);

class GoogleSearchExtension : public VLExtension {
public:
    GoogleSearchExtension();
};
class GoogleTranslateExtension : public VLExtension {
public:
    GoogleTranslateExtension();
};
class GrammarlyExtension : public VLExtension {
public:
    GrammarlyExtension();
};
class HemingwayExtension : public VLExtension {
public:
    HemingwayExtension();
};
class LanguageToolExtension : public VLExtension {
public:
    LanguageToolExtension();
};
class USCopyrightExtension : public VLExtension {
public:
    USCopyrightExtension();
};
class WGAWestExtension : public VLExtension {
public:
    WGAWestExtension();
};
