#include "formatting/numberingschemes.h"

#include "foundation/numberlabel.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include <climits>

const char* const kNumberingSchemeTexts[kNumberingSchemeCount] = {
    "1AB: 1, 1A, 1AA, 1AB, 1B, 2, ...", "1A2: 1, 1A, 1A1, 1A2, 1B, 2, ...",
    "AB2: 1, A2, AA2, AB2, B2, 2, ...", "BA2: 1, A2, AA2, BA2, B2, 2, ...",
    "XIV: I, I(A), I(B), II, III, IV...", "xiv: i, i(A), i(B), ii, iii, iv..."};

namespace {

const uint32_t kSchemeBits[kNumberingSchemeCount] = {0,
                                                     kNumberModeMixedSuffix,
                                                     kNumberModePrefix,
                                                     kNumberModeReversedPrefix,
                                                     kNumberModeRomanUpper,
                                                     kNumberModeRomanLower};

}  // namespace

uint32_t SchemeBitOfItem(int item)
{
    return item > 0 && item < kNumberingSchemeCount ? kSchemeBits[item] : 0;
}

int ItemOfScheme(uint32_t mode, int items)
{
    for (int item = 1; item < items && item < kNumberingSchemeCount; ++item)
        if (mode & kSchemeBits[item])
            return item;
    return 0;
}

void FillSchemeChoice(wxChoice& choice, int count)
{
    for (int item = 0; item < count && item < kNumberingSchemeCount; ++item)
        choice.Append(wxString::FromUTF8(kNumberingSchemeTexts[item]));
}

long LeadingInteger(const wxString& text)
{
    size_t at = 0;
    while (at < text.length() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.length() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    long value = 0;
    for (; at < text.length() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const int digit = static_cast<int>(text[at].GetValue() - '0');
        value = value > (INT_MAX - digit) / 10 ? INT_MAX : value * 10 + digit;
    }
    return negative ? -value : value;
}

OKCancelRow SetBlockAndButtons(wxDialog& dialog, wxSizer* block, int border)
{
    const OKCancelRow row = MakeOKCancelRow(&dialog);
    row.ok->SetDefault();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(block, 1, wxEXPAND | wxALL, 2 * border);
    sizer->Add(row.sizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2 * border);
    dialog.SetSizer(sizer);
    return row;
}

void FinishDialog(wxDialog& dialog, int result)
{
    dialog.SetReturnCode(result);
    if (dialog.IsModal())
        dialog.EndModal(result);
    else
        dialog.Hide();
}
