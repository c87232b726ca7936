#include "view/imagedialog.h"

#include "foundation/applog.h"
#include "foundation/displayscale.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

namespace {

// Pixels of a picture per inch at natural size.
constexpr double kImageDialogPictureDpi = 150.0;
constexpr int kSliderMinimum = 100;
constexpr int kSliderMaximum = 2000;
constexpr double kPercentMinimum = 10.0;
constexpr double kPercentMaximum = 200.0;

// A fraction as thousandths. Rounded, not truncated: 11.2% read from the
// field comes out a hair below 0.112, and truncation would put 11.1% into
// the run.
int32_t ToThousandths(double scale)
{
    return static_cast<int32_t>(std::lround(scale * 1000.0));
}

// The percentage typed into the field: blanks around it and every "%"
// ignored, clamped to 10 to 200; a text that is not wholly a number counts
// as 100.
double ParsePercent(const wxString& typed)
{
    wxString text = TrimText(typed, true);
    text.Replace("%", wxEmptyString);
    double number = 100.0;
    // The field is written in the C form; the writer may type the locale's.
    if ((!text.ToCDouble(&number) && !text.ToDouble(&number)) || !std::isfinite(number))
        number = 100.0;
    return std::clamp(number, kPercentMinimum, kPercentMaximum);
}

}  // namespace

// Activation does not reach VLDialog's handler: the table searched after
// this one is the toolkit dialog's.
wxBEGIN_EVENT_TABLE(ImageDialog, wxDialog)
    EVT_SCROLL(ImageDialog::OnScroll)
    EVT_TEXT(ImageDialog::ID_SIZE_TEXT, ImageDialog::OnText)
    EVT_BUTTON(wxID_OK, ImageDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, ImageDialog::OnCancel)
wxEND_EVENT_TABLE()

ImageDialog::ImageDialog(wxWindow* parent, ScriptViewer* viewer, const ScriptRange& range, TextLeaf* run)
    : m_viewer(viewer),
      m_screenplay(viewer != nullptr ? &viewer->GetScreenplay() : nullptr),
      m_range(range),
      m_image_leaf(run)
{
    if (m_image_leaf != nullptr && m_image_leaf->IsImage() && m_screenplay != nullptr) {
        if (const wxImage* image = m_screenplay->layout.GetImage(m_image_leaf->GetImageName()))
            m_image = *image;
    } else {
        AppLog(wxS("ImageDialog: m_image_leaf is not an image"));
    }
    Create(parent, wxID_ANY, _("Image Size"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           wxDialogNameStr);
    CreateControls();

    m_scale = m_image_leaf != nullptr ? m_image_leaf->scale / 1000.0 : 1.0;
    m_slider->SetValue(static_cast<int>(std::lround(m_scale * 1000.0)));
    // The field's change event reads the text back: a stored scale outside
    // 10% to 200% opens clamped, and that clamped value is the one to put
    // back.
    UpdateSizeText();
    m_opening_scale = m_scale;
    CentreOnParent();
    // The toolkit gives the focus to the first control when the window
    // maps; OK takes it back once the dialog is shown.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        m_ok->SetFocus();
    });
}

ImageDialog::~ImageDialog() = default;

void ImageDialog::CreateControls()
{
    const double factor = GetDisplayScaleFactor(this);
    const int five = static_cast<int>(5 * factor);
    const int ten = static_cast<int>(10 * factor);

    m_slider = new wxSlider(this, ID_SLIDER, kSliderMinimum, kSliderMinimum, kSliderMaximum, wxDefaultPosition,
                            wxSize(ConvertDialogToPixels(wxSize(200, 0)).GetWidth(), -1),
                            wxSL_HORIZONTAL | wxSL_AUTOTICKS, wxDefaultValidator, _("Slider"));
    const int page = (kSliderMaximum - kSliderMinimum) / 10;
    m_slider->SetPageSize(page);
    m_slider->SetTickFreq(page);
    m_min_label = new wxStaticText(this, ID_STATICTEXT_MIN, wxString::Format("%d%%", 10), wxDefaultPosition,
                                   wxDefaultSize, 0, "ID_STATICTEXT_MIN");
    m_size = new VLTextCtrl(this, ID_SIZE_TEXT, wxString(), wxDefaultPosition,
                            wxSize(ConvertDialogToPixels(wxSize(50, 0)).GetWidth(), -1), wxTE_CENTRE,
                            wxDefaultValidator, _("Size text control"));
    m_max_label = new wxStaticText(this, ID_STATICTEXT_MAX, wxString::Format("%d%%", 200), wxDefaultPosition,
                                   wxDefaultSize, 0, "ID_STATICTEXT_MAX");
    m_ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                        _("OK button"));
    m_ok->SetDefault();
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, _("Cancel button"));
    for (wxWindow* control : {static_cast<wxWindow*>(m_slider), static_cast<wxWindow*>(m_ok),
                              static_cast<wxWindow*>(m_cancel)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);

    auto* main = new wxFlexGridSizer(1, 0, 0);
    auto* inner = new wxFlexGridSizer(1, 0, 0);
    inner->Add(m_slider, 0, wxALIGN_CENTER | wxALL, five);
    auto* row = new wxFlexGridSizer(3, 0, 0);
    row->AddGrowableCol(1);
    row->Add(m_min_label, 0, wxALIGN_CENTER | wxALL, five);
    row->Add(m_size, 0, wxALIGN_CENTER | wxALL, five);
    row->Add(m_max_label, 0, wxALIGN_CENTER | wxALL, five);
    inner->Add(row, 0, wxEXPAND, 0);
    main->Add(inner, 0, wxALIGN_CENTER | wxALL, ten);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(m_ok);
    buttons->AddButton(m_cancel);
    buttons->Realize();
    main->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, ten);
    SetSizer(main);
    main->SetSizeHints(this);
    m_ok->SetFocus();
}

void ImageDialog::UpdateSizeText()
{
    m_size->SetValue(wxString::FromCDouble(m_scale * 100.0, 1) + "%");
    UpdateSizeColour();
}

void ImageDialog::UpdateSizeColour()
{
    if (!m_image.IsOk() || m_viewer == nullptr || !m_range.start.IsValid())
        return;
    // The view's pixels per inch are those of its layout grid, the unit the
    // column is measured in; window sizes need no display scale here.
    const int ppi = m_viewer->GetHorizontalPixelsPerInch();
    const long width = std::lround(m_image.GetWidth() * m_scale / kImageDialogPictureDpi * ppi);
    const ScriptStyle element = m_screenplay->ResolveStyle(m_range.start.paragraph->style);
    const wxColour colour = width > m_screenplay->layout.GetColumnWidth(element) ? *wxRED : *wxBLACK;
    if (m_size->GetForegroundColour() != colour)
        m_size->SetForegroundColour(colour);
}

void ImageDialog::PreviewScale()
{
    if (m_image_leaf == nullptr)
        return;
    m_image_leaf->scale = ToThousandths(m_scale);
    if (m_viewer != nullptr)
        m_viewer->RelayoutAndRepaint();
}

void ImageDialog::RestoreOpeningScale()
{
    if (m_image_leaf != nullptr)
        m_image_leaf->scale = ToThousandths(m_opening_scale);
}

void ImageDialog::OnScroll(wxScrollEvent& /*event*/)
{
    m_scale = m_slider->GetValue() / 1000.0;
    UpdateSizeText();
    PreviewScale();
}

void ImageDialog::OnText(wxCommandEvent& /*event*/)
{
    const double number = ParsePercent(m_size->GetValue());
    m_scale = number / 100.0;
    m_slider->SetValue(static_cast<int>(std::lround(number * 10.0)));
    UpdateSizeColour();
    PreviewScale();
}

void ImageDialog::OnOK(wxCommandEvent& /*event*/)
{
    RestoreOpeningScale();
    EndModal(wxID_OK);
}

void ImageDialog::OnCancel(wxCommandEvent& /*event*/)
{
    RestoreOpeningScale();
    if (m_viewer != nullptr)
        m_viewer->RelayoutAndRepaint();
    EndModal(wxID_CANCEL);
}
