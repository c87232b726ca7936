// The windows of minimal full screen: the black overlay that fades the
// display in and out while the main window changes its decoration, and the
// small frame that holds the close button.
#pragma once

#include <wx/frame.h>

class wxCustomButton;

// A borderless, title-less tool frame over the whole display that shows
// the given window (the first display when it lies on none), black.
class FullScreenOverlay : public wxFrame {
public:
    explicit FullScreenOverlay(wxWindow* over);

    // Shows the overlay fully transparent and makes it opaque in steps of
    // 10 (0 to 255), pausing 10 ms and yielding to pending events after each
    // step, so that the windows keep painting. Where the desktop cannot make
    // windows translucent the overlay is simply shown.
    void FadeIn();
    // The same ramp back down to transparent; the overlay is then hidden.
    void FadeOut();

private:
    void Step(int alpha);
};

// The small borderless tool frame in a corner of the screen that holds the
// flat " X " button of minimal full screen. A click on the button posts the
// button's command to the parent window, so that the parent may destroy
// this frame in its handler. The frame never takes the keyboard focus.
class FullScreenCloseFrame : public wxFrame {
public:
    FullScreenCloseFrame(wxWindow* parent, int command);

    wxCustomButton* GetButton() const { return m_button; }
    // Shows the frame above its parent without taking the keyboard focus:
    // the writer types on in the script at once.
    void ShowOverParent();

private:
    void OnButton(wxCommandEvent& event);

    wxCustomButton* m_button = nullptr;
};
