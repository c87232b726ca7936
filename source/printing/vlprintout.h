// VLPrintout: the printout of the pages chosen in a print dialog (or of
// the script's pages 1 to a last page, without a dialog), driven by the
// toolkit's printer or print preview. Pages are laid out and copied when
// the job starts and drawn with the same page drawing as PDF output, at
// the paper's scale whatever the printer's resolution.
#pragma once

#include "printing/outputchoices.h"
#include "printing/outputpages.h"

#include <wx/print.h>

#include <cstdint>
#include <memory>

class OutputFlag;
class OutputPageDrawer;
class PrintDialog;
class Screenplay;

class VLPrintout : public wxPrintout {
public:
    enum Mode : int { kScriptPages = 1, kWithTitlePage = 3 };

    VLPrintout(Screenplay& screenplay, const PrintDialog* dialog, const wxString& title);
    ~VLPrintout() override;

    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }
    void SetWatermark(const wxString& text) { m_watermark = text; }
    // Without a dialog: the last script page printed (0: the script's end).
    void SetLastPage(uint32_t page) { m_last_page = page; }

    void OnPreparePrinting() override;
    void OnBeginPrinting() override;
    void OnEndPrinting() override;
    bool HasPage(int page) override;
    void GetPageInfo(int* min_page, int* max_page, int* from, int* to) override;
    bool OnPrintPage(int page) override;

    // How many pages the job prints (after OnPreparePrinting).
    size_t GetPrintedPageCount() const { return m_output.pages.size(); }

private:
    void DrawOnto(wxDC& dc, const PageInfo& page);

    Screenplay& m_screenplay;
    OutputChoices m_choices;
    int m_mode = kWithTitlePage;
    uint32_t m_last_page = 0;
    bool m_has_dialog = false;
    wxString m_watermark;
    OutputPages m_output;
    std::unique_ptr<OutputPageDrawer> m_drawer;
    std::unique_ptr<OutputFlag> m_flag;
};
