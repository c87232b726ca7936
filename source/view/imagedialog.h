// The image size editor: the scale of one image run, in per cent of the
// picture's natural size.
#pragma once

#include "foundation/vlwindows.h"

class wxSpinCtrl;

class ImageDialog : public VLDialog {
public:
    enum { ID_IMAGE_SCALE = 6130 };

    // scale: the run's present scale (1.0 natural size).
    ImageDialog(wxWindow* parent, double scale);
    ~ImageDialog() override;

    // The chosen scale (1.0 natural size).
    double GetScale() const;
    void SetPercent(int percent);

private:
    wxSpinCtrl* m_percent = nullptr;
};
