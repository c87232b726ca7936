// The program's font chooser: face, size, bold, italic, underline and text
// colour of a style, with a live preview at the zoom of the view that asked.
// Bold, italic and underline can stay undetermined and the colour grey when
// the text being formatted mixes values; an attribute left mixed is not
// part of the result. Every user goes through ShowFontDialog.
#pragma once

#include "foundation/vlwindows.h"
#include "foundation/vlhtmllistbox.h"
#include "model/scriptstyle.h"

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/window.h>

#include <cstdint>

class VLColorSwatch;
class wxButton;
class wxCheckBox;
class wxListBox;
class wxStaticText;

// Runs the font dialog on style. mixed holds the set-mask bits of the
// attributes that the text mixes (face 0x08, size 0x10, weight 0x20,
// slant 0x40, underline 0x80, colour 0x02); base gives the values shown for
// what style does not set; editing a style shows a mixed check box with the
// style's own value instead of undetermined. A non-empty sample is shown
// first in the preview, drawn at scale. On OK style is replaced as a whole
// by the chosen attributes and the answer is true; on Cancel it is left.
bool ShowFontDialog(wxWindow* parent, ScriptStyle& style, const wxString& sample, double scale, uint64_t mixed,
                    const ScriptStyle& base, bool editing_style = false);

// The installed faces, each drawn two sizes larger in its own face.
class FontHtmlListBox : public VLHtmlListBox {
public:
    FontHtmlListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                    const wxString& name);
    ~FontHtmlListBox() override;

    // The face at the index, or empty outside the list.
    wxString GetFace(int index) const;
    // The index of exactly that face (case-sensitive), or wxNOT_FOUND.
    int FindFace(const wxString& face) const;
    // The exact face, else the first whose beginning equals the text in any
    // case (an empty text matches the first face), else wxNOT_FOUND.
    int FindFaceOrPrefix(const wxString& text) const;
    const wxArrayString& GetFaces() const { return faces; }
    void SetFaces(const wxArrayString& list);

    // The HTML of one row.
    static wxString FormatFaceName(const wxString& face);

protected:
    wxString OnGetItem(size_t n) const override;

private:
    void OnMouseWheel(wxMouseEvent& event);

    // Sorted by character codes, case-sensitive.
    wxArrayString faces;

    wxDECLARE_EVENT_TABLE();
};

// Window style bits the preview reads.
constexpr long kPreviewNoWrap = 0x0001;
constexpr long kPreviewEllipsisBits = 0x0004 | 0x0008 | 0x0010;
constexpr long kPreviewCentreHorizontal = 0x0100;
constexpr long kPreviewAlignRight = 0x0200;
constexpr long kPreviewCentreVertical = 0x0800;

// A live sample of a style's font; a click shows the next sample text.
class FontPreviewCtrl : public wxWindow {
public:
    FontPreviewCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0,
                    const wxString& name = "FontPreviewCtrl");
    ~FontPreviewCtrl() override;

    // The three quotations and the character line; the default text shows.
    void InitSamples();
    // Puts the text first among the samples and shows it.
    void SetSampleText(const wxString& text);
    void SetStyle(const ScriptStyle& style);
    void SetScale(double scale) { m_scale = scale; }
    double GetScale() const { return m_scale; }

    const ScriptStyle& GetStyle() const { return m_style; }
    const wxFont& GetPreviewFont() const { return m_font; }
    const wxArrayString& GetSamples() const { return m_samples; }
    int GetSampleIndex() const { return m_sample_index; }
    // What the preview draws now, before wrapping.
    wxString GetShownText() const;

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

private:
    ScriptStyle m_style;
    wxArrayString m_samples;
    int m_sample_index = -1;
    wxFont m_font;
    double m_scale = 1.0;

    wxDECLARE_EVENT_TABLE();
};

class FontDialog : public VLDialog {
public:
    explicit FontDialog(wxWindow* parent);
    ~FontDialog() override;

    void SetStyle(const ScriptStyle& style, uint64_t mixed, const ScriptStyle& base, bool editing_style);
    // The style the controls describe: only the attributes chosen are set.
    ScriptStyle GetStyle() const;

    // The controls, for the dialog's callers and tests.
    VLTextCtrl* GetFaceField() const { return m_face_field; }
    FontHtmlListBox* GetFaceList() const { return m_face_list; }
    VLTextCtrl* GetSizeField() const { return m_size_field; }
    wxListBox* GetSizeList() const { return m_size_list; }
    wxCheckBox* GetBoldBox() const { return m_bold; }
    wxCheckBox* GetItalicBox() const { return m_italic; }
    wxCheckBox* GetUnderlineBox() const { return m_underline; }
    VLColorSwatch* GetSwatch() const { return m_swatch; }
    FontPreviewCtrl* GetPreview() const { return m_preview; }

    void OnSize(wxSizeEvent& event);
    void OnText(wxCommandEvent& event);
    void OnListBox(wxCommandEvent& event);
    void OnControlChanged(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnMore(wxCommandEvent& event);

private:
    void CreateControls();
    void UpdatePreview();
    // The size field read as the C library reads a decimal integer.
    int ReadSize() const;

    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    wxButton* m_more = nullptr;
    wxStaticText* m_face_label = nullptr;
    VLTextCtrl* m_face_field = nullptr;
    FontHtmlListBox* m_face_list = nullptr;
    wxStaticText* m_size_label = nullptr;
    VLTextCtrl* m_size_field = nullptr;
    wxListBox* m_size_list = nullptr;
    wxCheckBox* m_bold = nullptr;
    wxCheckBox* m_italic = nullptr;
    wxCheckBox* m_underline = nullptr;
    wxStaticText* m_colour_label = nullptr;
    VLColorSwatch* m_swatch = nullptr;
    FontPreviewCtrl* m_preview = nullptr;
    wxWindow* m_opener = nullptr;
    ScriptStyle m_style;
    ScriptStyle m_base;
    uint64_t m_mixed = 0;

    wxDECLARE_EVENT_TABLE();
};
