// The page layout dialog in its least form: the page size and the four
// margins in the writer's unit, and breaking on sentences. It edits the
// page-layout record its caller hands it.
#pragma once

#include "foundation/vlwindows.h"

class Screenplay;
class wxCheckBox;
struct PageLayoutSettings;

class PageLayoutDialog : public VLDialog {
public:
    PageLayoutDialog(wxWindow* parent, Screenplay& screenplay, PageLayoutSettings& settings);

    // True on OK, with the record holding the fields that read as lengths
    // (a field that does not keeps its old value).
    bool Run();
    // The fields in record order: width, height, top, left, right, bottom.
    wxTextCtrl* GetField(int n) const { return m_fields[n]; }

private:
    PageLayoutSettings& m_settings;
    wxTextCtrl* m_fields[6] = {};
    wxCheckBox* m_sentences = nullptr;
};
