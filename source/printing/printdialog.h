// PrintDialog: the page selection and options dialog of printing (PDF mode
// off) or PDF output (PDF mode on). A view creates one of each once and
// keeps it, so the choices stay from one job to the next. It titles itself
// by its mode and batch flag each time it is shown, shows the batch's
// watermark only for a batch, and clears the batch flag as it opens. In PDF
// mode it also asks for an optional password, typed twice.
#pragma once

#include "foundation/vlwindows.h"
#include "printing/outputchoices.h"

#include <wx/string.h>

#include <cstdint>

class Screenplay;
class ScriptEditor;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

class PrintDialog : public VLDialog {
public:
    enum {
        ID_ALL_PAGES = 6100,
        ID_PAGE_RANGE,
        ID_FROM,
        ID_TO,
        ID_TITLE_PAGE,
        ID_REVISIONS,
        ID_BLACK_AND_WHITE,
        ID_HIGHLIGHTING,
        ID_TAGS,
        ID_LINKS,
        ID_PASSWORD,
        ID_CONFIRM,
        ID_ELEMENT_HIGHLIGHTING,
        ID_CONFIGURE_HIGHLIGHTING,
    };

    PrintDialog(wxWindow* parent, ScriptEditor& editor, const wxString& caption, bool pdf_mode);

    // Sets the title and the batch control, takes the script's page count
    // as the range's limit, clears the batch flag, and runs modally.
    int ShowModal() override;

    void SetBatch(bool batch) { m_batch = batch; }
    bool IsBatch() const { return m_batch; }
    void SetWatermark(const wxString& text) { m_watermark = text; }
    const wxString& GetWatermark() const { return m_watermark; }
    bool IsPdfMode() const { return m_pdf_mode; }

    // The number of script pages selected (0 when the range yields none).
    uint32_t GetPageCount() const;
    bool IncludeTitlePage() const;
    bool IsAllPages() const;
    PrintOptions GetPrintOptions() const;
    // The pages, title page, options and password chosen.
    OutputChoices GetChoices() const;

    // The title the dialog gives itself for its mode and batch flag.
    wxString MakeTitle() const;

    void OnOK(wxCommandEvent& event);
    void OnRangeChoice(wxCommandEvent& event);
    // The element highlighting option enables its configure button, which
    // opens the highlighting dialog with its box ticked; a box cleared
    // there clears the option.
    void OnElementHighlighting(wxCommandEvent& event);
    void OnConfigureHighlighting(wxCommandEvent& event);

    wxCheckBox* GetElementHighlightingBox() const { return m_element_highlighting; }
    wxButton* GetConfigureHighlightingButton() const { return m_configure_highlighting; }

private:
    void CreateControls();
    uint32_t ScriptPageCount() const;

    ScriptEditor& m_editor;
    Screenplay& m_screenplay;
    bool m_pdf_mode;
    bool m_batch = false;
    wxString m_watermark;
    wxRadioButton* m_all = nullptr;
    wxRadioButton* m_range = nullptr;
    wxSpinCtrl* m_from = nullptr;
    wxSpinCtrl* m_to = nullptr;
    wxCheckBox* m_title_page = nullptr;
    wxChoice* m_revisions = nullptr;
    wxCheckBox* m_black_and_white = nullptr;
    wxCheckBox* m_highlighting = nullptr;
    wxCheckBox* m_tags = nullptr;
    wxCheckBox* m_links = nullptr;
    wxCheckBox* m_element_highlighting = nullptr;
    wxButton* m_configure_highlighting = nullptr;
    wxStaticText* m_watermark_label = nullptr;
    wxTextCtrl* m_password = nullptr;
    wxTextCtrl* m_confirm = nullptr;

    wxDECLARE_EVENT_TABLE();
};
