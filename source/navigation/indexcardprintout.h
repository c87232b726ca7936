// Printing the index cards: the writer picks 3 x 5 inch cards, half-size
// cards or the script itself; cards are laid as many to a sheet as fit,
// each outlined in grey and drawn without its fill.
#pragma once

#include "navigation/indexcardlayout.h"

#include <wx/print.h>

#include <functional>

class IndexCards;
class wxDC;
class wxPrintDialogData;

class IndexCardsPrintout : public wxPrintout {
public:
    // size_factor: 1 for real cards, 0.5 for half-size ones.
    IndexCardsPrintout(const wxString& title, IndexCards& view, double size_factor);

    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* min_page, int* max_page, int* first, int* last) override;

    // The grid on the sheet for the current output (its printer's page size
    // and resolution).
    void ComputeLayout();
    const CardPrintLayout& GetLayout() const { return m_layout; }

    // Seams for tests: the choice of what to print (0 cards, 1 half-size
    // cards, 2 the script, -1 cancelled) and the printer run (the
    // toolkit's printer with its dialog by default; returns whether it
    // printed and sets error when the printer failed).
    using ChoicePrompt = std::function<int(wxWindow* parent, bool preview)>;
    static ChoicePrompt SetChoicePrompt(ChoicePrompt prompt);
    static int AskChoice(wxWindow* parent, bool preview);
    using PrinterRun = std::function<bool(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data, bool& error)>;
    static PrinterRun SetPrinterRun(PrinterRun run);
    static bool RunPrinter(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data, bool& error);

private:
    IndexCards& m_view;
    double m_size_factor;
    CardPrintLayout m_layout;
};
