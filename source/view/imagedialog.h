// "Image Size": scales one picture of the script between 10% and 200% of
// its natural size with a slider and a percentage field. While the dialog
// is open the picture's run carries the trial scale so that the view shows
// it live; every way out puts the opening scale back, and the caller turns
// the chosen scale (GetScale) into one undoable command.
#pragma once

#include "foundation/vlwindows.h"
#include "model/position.h"

#include <wx/image.h>

class ScriptViewer;
class Screenplay;
class TextLeaf;
class wxScrollEvent;
class wxSlider;
class wxButton;
class wxStaticText;

class ImageDialog : public VLDialog {
public:
    enum { ID_SLIDER = 6000, ID_STATICTEXT_MIN = 6001, ID_STATICTEXT_MAX = 6002, ID_SIZE_TEXT = 6003 };

    // range: the one-character range of run, the image run being scaled,
    // in viewer's screenplay; neither is owned and both outlive the dialog.
    // A run that is no image still opens the dialog (logged), without the
    // width warning.
    ImageDialog(wxWindow* parent, ScriptViewer* viewer, const ScriptRange& range, TextLeaf* run);
    ~ImageDialog() override;

    // The scale shown, as a fraction (1.0 is natural size).
    double GetScale() const { return m_scale; }
    // The run's scale when the dialog opened, as read back by the field.
    double GetOpeningScale() const { return m_opening_scale; }

    // The field shows the scale as "%.1f%%" (raising its change event),
    // then its colour is updated.
    void UpdateSizeText();
    // Red while the picture at the shown scale is wider on screen than its
    // element's column, black otherwise.
    void UpdateSizeColour();

    wxSlider* GetSlider() const { return m_slider; }
    VLTextCtrl* GetSizeField() const { return m_size; }

private:
    void OnScroll(wxScrollEvent& event);
    void OnText(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    void CreateControls();
    // Writes scale into the run and lets the view show it.
    void PreviewScale();
    void RestoreOpeningScale();

    wxSlider* m_slider = nullptr;
    wxStaticText* m_min_label = nullptr;
    VLTextCtrl* m_size = nullptr;
    wxStaticText* m_max_label = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    ScriptViewer* m_viewer = nullptr;
    Screenplay* m_screenplay = nullptr;
    ScriptRange m_range;
    TextLeaf* m_image_leaf = nullptr;
    wxImage m_image;
    double m_scale = 1.0;
    double m_opening_scale = 1.0;

    wxDECLARE_EVENT_TABLE();
};
